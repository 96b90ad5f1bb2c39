#include "framework/exceptions.h"

Exception::Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toStdString())
{
}

Exception::~Exception() = default;

void Exception::SetMessage(const QString &message)
{
  FMessage = message;
  FUtf8 = FMessage.toStdString();
}

const char *Exception::what() const noexcept
{
  return FUtf8.c_str();
}
