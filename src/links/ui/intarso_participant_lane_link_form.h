#pragma once

#include "links/ui/lane_link_form.h"

class THaeringLinkList;

class TfrmIntarsoParticipantLaneLink : public TfrmLaneLink
{
  Q_OBJECT

public:
  explicit TfrmIntarsoParticipantLaneLink(QWidget *parent = nullptr);
  // The Intarso list is a Häring list kept in a file of its own.
  static bool Execute(THaeringLinkList &list);
};
