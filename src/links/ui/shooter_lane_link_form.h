/*
 * Declares the shooter-lane link window and its static entry that edits a link list.
 */
#pragma once

#include "links/ui/lane_link_form.h"

class THaeringLinkList;

class TfrmShooterLaneLink : public TfrmLaneLink
{
  Q_OBJECT

public:
  explicit TfrmShooterLaneLink(QWidget *parent = nullptr);
  static bool Execute(THaeringLinkList &list);
};
