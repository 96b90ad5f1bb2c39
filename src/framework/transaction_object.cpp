#include "framework/transaction_object.h"

#include "framework/exceptions.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

std::weak_ptr<void> TFwCustomTransactionObject::GetLifeToken() const
{
  if (!FLifeToken)
    FLifeToken = std::make_shared<char>(0);
  return FLifeToken;
}

QString FwTypeName(const std::type_info &type)
{
  // Asked for every row and field a storage walks: demangle each class once.
  thread_local std::unordered_map<std::type_index, QString> cache;
  const auto cached = cache.find(std::type_index(type));
  if (cached != cache.end())
    return cached->second;
  int status = 0;
  char *name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  QString result = status == 0 && name ? QString::fromLatin1(name) : QString::fromLatin1(type.name());
  std::free(name);
  // The class name alone, as the system names its classes.
  const qsizetype scope = result.lastIndexOf(QLatin1String("::"));
  if (scope >= 0 && !result.contains(u'<'))
    result = result.mid(scope + 2);
  cache.emplace(std::type_index(type), result);
  return result;
}

TFwCustomTransactionObject::TFwCustomTransactionObject() = default;
TFwCustomTransactionObject::~TFwCustomTransactionObject() = default;

void TFwCustomTransactionObject::BeforeLoad()
{
}

void TFwCustomTransactionObject::AfterLoad()
{
}

void TFwCustomTransactionObject::BeforeStore()
{
}

void TFwCustomTransactionObject::AfterStore()
{
}

QString TFwCustomTransactionObject::ClassName() const
{
  return FwTypeName(typeid(*this));
}

std::unique_ptr<TFwCustomTransactionObject> TFwCustomTransactionObject::NewInstance() const
{
  throw EAbstractError(ClassName() + QStringLiteral(" has no virtual constructor (FW_CLASS)"));
}
