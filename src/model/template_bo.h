#pragma once

// A competition template (table Templates): a named, reusable set of
// disciplines with their categories and classes, usually the programme of
// one federation. The built-in templates carry the federation's code as
// their name.

#include "framework/custom_object.h"

class TTemplateWrapper : public TFwCustomObject
{
  FW_CLASS(TTemplateWrapper)

public:
  TTemplateWrapper();

  int GetTemplateID() const { return FW_FIELD(u"TemplateID").GetAsInteger(); }
  void SetTemplateID(int value) { FW_FIELD(u"TemplateID").SetAsInteger(value); }
  QString GetDescription() const { return FW_FIELD(u"Description").GetAsString(); }
  void SetDescription(const QString &value) { FW_FIELD(u"Description").SetAsString(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

// The key comes from GEN_TEMPLATEID when none is set.
class TTemplateBO : public TTemplateWrapper
{
  FW_CLASS(TTemplateBO)

public:
  TTemplateBO();
};
