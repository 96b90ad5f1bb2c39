/*
 * Declares the Intarso dialog that edits one detail link through Execute.
 */
#pragma once

#include "links/ui/link_detail_link_form.h"

class THaeringItemSettingBO;

class TfrmIntarsoDetailLink : public TfrmLinkDetailLink
{
  Q_OBJECT

public:
  explicit TfrmIntarsoDetailLink(QWidget *parent = nullptr);
  static bool Execute(THaeringItemSettingBO &link);
};
