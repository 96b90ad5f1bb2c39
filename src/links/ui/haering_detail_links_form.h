/*
 * Declares the detail links list dialog, whose EditLink override edits a single row through
 * TfrmHaeringDetailLink::Execute.
 */
#pragma once

#include "links/ui/haering_detail_link_form.h"
#include "links/ui/link_detail_links_form.h"

class THaeringItemSettingBO;

class TfrmHaeringDetailLinks : public TfrmLinkDetailLinks
{
  Q_OBJECT

public:
  explicit TfrmHaeringDetailLinks(QWidget *parent = nullptr);
  static bool Execute();

protected:
  bool EditLink(THaeringItemSettingBO &link) override { return TfrmHaeringDetailLink::Execute(link); }
};
