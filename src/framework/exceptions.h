#pragma once

#include <QString>

#include <exception>
#include <string>

// Base of every error the system raises: carries the system's own message
// text. Named subclasses (EFwSQLStoreException, EConvertError, ...) derive
// from it so callers can catch by kind.
class Exception : public std::exception
{
public:
  explicit Exception(QString message);
  ~Exception() override;

  const QString &Message() const { return FMessage; }
  void SetMessage(const QString &message);
  const char *what() const noexcept override;

private:
  QString FMessage;
  std::string FUtf8;
};

// Declares an exception class named `Name` deriving from `Base` that only
// carries a message.
#define VINTER_DECLARE_EXCEPTION(Name, Base)                                                                 \
  class Name : public Base                                                                                   \
  {                                                                                                          \
  public:                                                                                                    \
    using Base::Base;                                                                                        \
  };

// Conversion of a text or variant to a number or date failed.
VINTER_DECLARE_EXCEPTION(EConvertError, Exception)
// A variant held no value or a value of the wrong kind for the conversion.
VINTER_DECLARE_EXCEPTION(EVariantError, Exception)
// List index out of range, duplicate entry and similar list errors.
VINTER_DECLARE_EXCEPTION(EListError, Exception)
// Errors of the persistence framework that carry only a message.
VINTER_DECLARE_EXCEPTION(EFwException, Exception)
// A virtual operation that the object's class does not implement was called.
VINTER_DECLARE_EXCEPTION(EAbstractError, Exception)
// Reading or writing a stream failed (short read, bad stored value).
VINTER_DECLARE_EXCEPTION(EStreamError, Exception)
VINTER_DECLARE_EXCEPTION(EReadError, EStreamError)
// Floating-point errors: division by zero, and invalid operations such as a
// value that cannot become an integer (overflow, NaN).
VINTER_DECLARE_EXCEPTION(EMathError, Exception)
VINTER_DECLARE_EXCEPTION(EZeroDivide, EMathError)
VINTER_DECLARE_EXCEPTION(EInvalidOp, EMathError)

// The text of any caught error: the system's own message, or what() of a
// standard exception in the system's character set; "Unknown exception" for
// anything else.
QString ExceptionMessage(const std::exception_ptr &error);

// The standard texts of the list errors.
[[noreturn]] void RaiseListIndexError(int index);
[[noreturn]] void RaiseDuplicateString();
