/*
 * Declares the dialog that edits one detail link setting of the lane link.
 */
#pragma once

#include "links/ui/link_detail_link_form.h"

class THaeringItemSettingBO;

class TfrmHaeringDetailLink : public TfrmLinkDetailLink
{
  Q_OBJECT

public:
  explicit TfrmHaeringDetailLink(QWidget *parent = nullptr);
  static bool Execute(THaeringItemSettingBO &link);
};
