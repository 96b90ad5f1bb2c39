#pragma once

// The score forms printed after result entry (settings group "ScoreForm").
// Colours are integers whose bytes from high to low are blue, green, red.

#include "model/custom_competition_settings.h"

// How the shot picture of a score form zooms (ScoreForm "ZoomType").
enum TZoomType : int
{
  ztNone = 0,
  ztCompleteSerie = 1, // on the whole series
  ztPer10Serie = 2,    // per sub-series
};

class TScoreFormSettings : public TCustomCompetitionSettings
{
  FW_CLASS(TScoreFormSettings)

public:
  TScoreFormSettings();

  // Forms printed automatically after result entry.
  VINTER_BOOL_SETTING(AutoPrintShooter, true)
  VINTER_BOOL_SETTING(AutoPrintTeam, true)
  VINTER_BOOL_SETTING(AutoPrintTelburo, true)
  VINTER_BOOL_SETTING(ShowUS, false)
  VINTER_BOOL_SETTING(ShowChampionship, false)
  VINTER_BOOL_SETTING(ShowPerformance, false)
  VINTER_BOOL_SETTING(ShowRecMed, false)
  VINTER_BOOL_SETTING(ShowDivisor, false)
  VINTER_BOOL_SETTING(ShowSign, false)
  VINTER_BOOL_SETTING(ShowYearResults, false)
  VINTER_BOOL_SETTING(ShowLane, true)
  VINTER_BOOL_SETTING(ShowSerie, true)
  // 1 with the shot picture, 0 without.
  VINTER_INT_SETTING(ShotOutput, 1)
  VINTER_BOOL_SETTING(PrintHighGraphic, true)
  // Grey.
  VINTER_INT_SETTING(PrintLowColor, 0x808080)
  VINTER_INT_SETTING(ZoomType, ztCompleteSerie)
  VINTER_INT_SETTING(MaxZoom, 6)
  VINTER_TEXT_SETTING(TopTextPersonal, "")
  VINTER_TEXT_SETTING(TopTextTeam, "")
  VINTER_TEXT_SETTING(TopTextUS, "")
  VINTER_TEXT_SETTING(TopTextDivisor, "")
  VINTER_TEXT_SETTING(TopTextAll, "")
  VINTER_TEXT_SETTING(BottomText1, "")
  VINTER_TEXT_SETTING(BottomText2, "")
  // File name of the form's own picture.
  VINTER_TEXT_SETTING(DesignImage, "")
};
