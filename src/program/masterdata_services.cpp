#include "program/layer_services.h"

#include "app/main_window_services.h"
#include "masterdata/club_edit_bo.h"
#include "masterdata/shooter_edit_bo.h"
#include "masterdata/ui/club_form.h"
#include "masterdata/ui/clubs_form.h"
#include "masterdata/ui/countries_form.h"
#include "masterdata/ui/country_form.h"
#include "masterdata/ui/shooter_form.h"
#include "masterdata/ui/shooter_merge_form.h"
#include "masterdata/ui/shooter_photo_form.h"
#include "masterdata/ui/shooters_form.h"
#include "model/country_bo.h"
#include "model/shooter_photo_bo.h"

namespace
{
// Shooters, clubs, countries and the pass photo.
const TLanguageKeyClassList &MasterDataClasses()
{
  static const TLanguageKeyClassList classes = {
      {QStringLiteral("TfrmClub"),
       []
       {
         TClubEditBO club;
         TfrmClub form(club);
       }},
      // The club list loads nothing until searched: its columns register
      // from a load of its own.
      {QStringLiteral("TfrmClubs"),
       []
       {
         TfrmClubs form;
         form.RefreshList();
         form.GetDeleteText();
       }},
      {QStringLiteral("TfrmCountry"),
       []
       {
         TCountryBO country;
         TfrmCountry form(country);
       }},
      {QStringLiteral("TfrmCountries"), CreateAndFreeList<TfrmCountries>()},
      {QStringLiteral("TfrmShooter"),
       []
       {
         TShooterEditBO shooter;
         TfrmShooter form(shooter);
       }},
      {QStringLiteral("TfrmShooters"),
       []
       {
         TfrmShooters form;
         form.RefreshList();
         form.GetDeleteText();
       }},
      {QStringLiteral("TfrmShooterMerge"), [] { TfrmShooterMerge form(0); }},
      {QStringLiteral("TfrmShooterPhoto"),
       []
       {
         TShooterPhotoBO photo;
         TfrmShooterPhoto form(photo);
       }},
      {QStringLiteral("TfrmShooterPhotoResize"), [] { TfrmShooterPhotoResize form(1, 1); }},
      {QStringLiteral("TfrmShooterPhotoCut"),
       [] { TfrmShooterPhotoCut form(QImage(1, 1, QImage::Format_RGB32)); }},
  };
  return classes;
}
} // namespace

void RegisterMasterDataServices()
{
  MasterDataServices().ExecuteShooters = [] { ShowShooters(); };
  MasterDataServices().ExecuteClubs = [] { ShowClubs(); };
  MasterDataServices().ExecuteCountries = [] { ShowCountries(); };
  RegisterLanguageKeyClasses(MasterDataClasses());
}

void UnregisterMasterDataServices()
{
  MasterDataServices().ExecuteShooters = nullptr;
  MasterDataServices().ExecuteClubs = nullptr;
  MasterDataServices().ExecuteCountries = nullptr;
  UnregisterLanguageKeyClasses(MasterDataClasses());
}
