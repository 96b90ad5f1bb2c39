/*
 * Exception keeps its message both as a QString and as a std::string copy, so what() can return a
 * pointer that lives as long as the exception. The helpers below throw EListError with fixed
 * texts, and ExceptionMessage rethrows an exception_ptr to pick the text by the error's kind.
 */
#include "framework/exceptions.h"

Exception::Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toStdString())
{
}

Exception::~Exception() = default;

void Exception::SetMessage(const QString &message)
{
  FMessage = message;
  // Keeps the byte copy in step so that what() reports the new text.
  FUtf8 = FMessage.toStdString();
}

const char *Exception::what() const noexcept
{
  return FUtf8.c_str();
}

void RaiseListIndexError(int index)
{
  throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

void RaiseDuplicateString()
{
  throw EListError(QStringLiteral("String list does not allow duplicates"));
}

QString ExceptionMessage(const std::exception_ptr &error)
{
  try
  {
    // Exception is caught first, so its own message is preferred to what().
    std::rethrow_exception(error);
  }
  catch (const Exception &e)
  {
    return e.Message();
  }
  catch (const std::exception &e)
  {
    return QString::fromLocal8Bit(e.what());
  }
  catch (...)
  {
    return QStringLiteral("Unknown exception");
  }
}
