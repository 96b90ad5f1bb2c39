/*
 * Declares the dialog that edits one lane link item, with an optional check for Execute.
 */
#pragma once

#include "links/ui/link_item_form.h"

class THaeringLinkItem;

class TfrmHaeringItem : public TfrmLinkItem
{
  Q_OBJECT

public:
  explicit TfrmHaeringItem(QWidget *parent = nullptr);
  static bool Execute(THaeringLinkItem &item, const TLinkItemCheck &check = {});
};
