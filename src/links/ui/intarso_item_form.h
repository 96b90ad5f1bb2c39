#pragma once

#include "links/ui/link_item_form.h"

class THaeringLinkItem;

class TfrmIntarsoItem : public TfrmLinkItem
{
  Q_OBJECT

public:
  explicit TfrmIntarsoItem(QWidget *parent = nullptr);
  // The Intarso link item is the Häring item class.
  static bool Execute(THaeringLinkItem &item, const TLinkItemCheck &check = {});
};
