#pragma once

#include <QString>

// A place in the registry that windows keep their placement and stored values
// in: a root key, with each window's values under a path below it.
class TVnRegistryStorage
{
public:
  explicit TVnRegistryStorage(QString rootKey);

  const QString &RootKey() const { return FRootKey; }
  // The registry key of a path below the root ("Forms\frmVinter\").
  QString KeyOf(const QString &path) const;

  bool ValueExists(const QString &path, const QString &name) const;
  QString ReadString(const QString &path, const QString &name, const QString &defaultValue) const;
  // A value that is missing or is no integer gives the default: a damaged
  // placement must not keep a window from opening.
  int ReadInteger(const QString &path, const QString &name, int defaultValue) const;
  void WriteString(const QString &path, const QString &name, const QString &value);
  void WriteInteger(const QString &path, const QString &name, int value);

private:
  QString FRootKey;
};

// The storage every window keeps its placement and stored values in, rooted
// at "Software\Corvane\Vinter\". Created on first use and never freed.
TVnRegistryStorage &FormRegistryStorage();
