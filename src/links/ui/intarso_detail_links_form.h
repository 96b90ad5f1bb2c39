/*
 * The Intarso list of detail links: each EditLink call opens the link in TfrmIntarsoDetailLink and
 * returns that dialog's result.
 */
#pragma once

#include "links/ui/intarso_detail_link_form.h"
#include "links/ui/link_detail_links_form.h"

class THaeringItemSettingBO;

class TfrmIntarsoDetailLinks : public TfrmLinkDetailLinks
{
  Q_OBJECT

public:
  explicit TfrmIntarsoDetailLinks(QWidget *parent = nullptr);
  static bool Execute();

protected:
  bool EditLink(THaeringItemSettingBO &link) override { return TfrmIntarsoDetailLink::Execute(link); }
};
