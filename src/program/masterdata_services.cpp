/*
 * Points the master-data menu slots at the functions that show each list window. It also lists the
 * list windows, their edit dialogs and the photo tools for the language-key register. Each edit
 * dialog gets a default-built object of its own. List windows that stay empty until searched are
 * made to load or search once. Register fills ten slots and then adds the classes; Unregister
 * clears the same ten slots and removes the same static list.
 */
#include "program/layer_services.h"

#include "app/main_window_services.h"
#include "masterdata/club_edit_bo.h"
#include "masterdata/shooter_edit_bo.h"
#include "masterdata/target_rings.h"
#include "masterdata/ui/auto_target_ring_form.h"
#include "masterdata/ui/choose_contact_or_participant_form.h"
#include "masterdata/ui/club_form.h"
#include "masterdata/ui/clubs_form.h"
#include "masterdata/ui/contact_form.h"
#include "masterdata/ui/contact_group_form.h"
#include "masterdata/ui/contact_groups_form.h"
#include "masterdata/ui/contacts_form.h"
#include "masterdata/ui/countries_form.h"
#include "masterdata/ui/country_form.h"
#include "masterdata/ui/discipline_form.h"
#include "masterdata/ui/disciplines_form.h"
#include "masterdata/ui/import_shooter_license_classes_form.h"
#include "masterdata/ui/license_type_form.h"
#include "masterdata/ui/license_types_form.h"
#include "masterdata/ui/photo_studio_form.h"
#include "masterdata/ui/shooter_form.h"
#include "masterdata/ui/shooter_license_class_form.h"
#include "masterdata/ui/shooter_license_classes_delete_form.h"
#include "masterdata/ui/shooter_license_classes_form.h"
#include "masterdata/ui/shooter_merge_form.h"
#include "masterdata/ui/shooter_photo_cut_form.h"
#include "masterdata/ui/shooter_photo_form.h"
#include "masterdata/ui/shooter_photo_resize_form.h"
#include "masterdata/ui/shooters_form.h"
#include "masterdata/ui/target_form.h"
#include "masterdata/ui/target_ring_form.h"
#include "masterdata/ui/targets_form.h"
#include "model/contact_bo.h"
#include "model/contact_group_bo.h"
#include "model/country_bo.h"
#include "model/discipline_bo.h"
#include "model/license_type_bo.h"
#include "model/shooter_license_class_bo.h"
#include "model/shooter_photo_bo.h"
#include "model/target.h"

namespace
{
// Shooters, clubs, countries and the pass photo.
const TLanguageKeyClassList &MasterDataClasses()
{
  // In each lambda the object is declared before the form, so the form is destroyed while the
  // object it was given still lives. None of these forms is shown, so nothing is edited or saved.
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
         // RefreshList is called here instead of the RefreshAndLocate that CreateAndFreeList uses.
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
         // The shooter list is built by hand like the club list, calling RefreshList and
         // GetDeleteText itself.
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
      {QStringLiteral("TfrmTargets"),
       []
       {
         // Built by hand rather than with CreateAndFreeList, because the in-use text must be asked
         // for as well; an empty argument is enough to produce that text.
         TfrmTargets form;
         form.RefreshAndLocate();
         form.GetDeleteText();
         form.TargetInUseText({});
       }},
      {QStringLiteral("TfrmTarget"),
       []
       {
         TTarget target;
         TfrmTarget form(target);
       }},
      {QStringLiteral("TfrmTargetRing"),
       []
       {
         // The ring dialog gets a default ring object; the dialog is never shown, so nothing is
         // saved.
         TTargetRingBO ring;
         TfrmTargetRing form(ring);
       }},
      {QStringLiteral("TfrmAutoTargetRing"),
       []
       {
         // The auto-ring dialog takes a settings object rather than a row, and a default-built one
         // serves.
         TAutoTargetRingSettings settings;
         TfrmAutoTargetRing form(settings);
       }},
      {QStringLiteral("TfrmDisciplines"), CreateAndFreeList<TfrmDisciplines>()},
      {QStringLiteral("TfrmDiscipline"),
       []
       {
         TDisciplineBO discipline;
         TfrmDiscipline form(discipline);
       }},
      {QStringLiteral("TfrmLicenseTypes"), CreateAndFreeList<TfrmLicenseTypes>()},
      {QStringLiteral("TfrmLicenseType"),
       []
       {
         TLicenseTypeBO licenseType;
         TfrmLicenseType form(licenseType);
       }},
      // The classification list loads nothing until searched: its columns
      // register from a load of its own.
      {QStringLiteral("TfrmShooterLicenseClasses"),
       []
       {
         TfrmShooterLicenseClasses form;
         form.RefreshList();
         form.GetDeleteText();
       }},
      {QStringLiteral("TfrmShooterLicenseClass"),
       []
       {
         TShooterLicenseClassBO row;
         TfrmShooterLicenseClass form(row);
       }},
      {QStringLiteral("TfrmShooterLicenseClassesDelete"), CreateAndFree<TfrmShooterLicenseClassesDelete>()},
      {QStringLiteral("TfrmImportShooterLicenseClasses"), CreateAndFree<TfrmImportShooterLicenseClasses>()},
      {QStringLiteral("TfrmContactGroups"), CreateAndFreeList<TfrmContactGroups>()},
      {QStringLiteral("TfrmContactGroup"),
       []
       {
         TContactGroupBO group;
         TfrmContactGroup form(group);
       }},
      {QStringLiteral("TfrmContacts"), CreateAndFreeList<TfrmContacts>()},
      {QStringLiteral("TfrmContact"),
       []
       {
         TContactBO contact;
         TfrmContact form(contact);
       }},
      {QStringLiteral("TfrmPhotoStudio"), CreateAndFree<TfrmPhotoStudio>()},
      // The chooser loads its rows when shown: its columns register from a
      // search of its own.
      {QStringLiteral("TfrmChooseContactOrParticipant"),
       []
       {
         TfrmChooseContactOrParticipant form;
         form.Search();
       }},
  };
  return classes;
}
} // namespace

void RegisterMasterDataServices()
{
  // Each slot only calls the layer's show function for that list, so nothing opens until the slot
  // fires.
  MasterDataServices().ExecuteShooters = [] { ShowShooters(); };
  MasterDataServices().ExecuteClubs = [] { ShowClubs(); };
  MasterDataServices().ExecuteShooterLicenseClasses = [] { ShowShooterLicenseClasses(); };
  MasterDataServices().ExecuteCountries = [] { ShowCountries(); };
  MasterDataServices().ExecuteTargets = [] { ShowTargets(); };
  MasterDataServices().ExecuteDisciplines = [] { ShowDisciplines(); };
  MasterDataServices().ExecuteLicenseTypes = [] { ShowLicenseTypes(); };
  MasterDataServices().ExecuteContactGroups = [] { ShowContactGroups(); };
  MasterDataServices().ExecuteContacts = [] { ShowContacts(); };
  MasterDataServices().ExecutePhotoStudio = [] { ShowPhotoStudio(); };
  // The classes are added after the slots, and in Unregister they are removed after the slots as
  // well.
  RegisterLanguageKeyClasses(MasterDataClasses());
}

void UnregisterMasterDataServices()
{
  // Every slot filled in Register is set back to empty, so a later call from the main window finds
  // no service there.
  MasterDataServices().ExecuteShooters = nullptr;
  MasterDataServices().ExecuteClubs = nullptr;
  MasterDataServices().ExecuteShooterLicenseClasses = nullptr;
  MasterDataServices().ExecuteCountries = nullptr;
  MasterDataServices().ExecuteTargets = nullptr;
  MasterDataServices().ExecuteDisciplines = nullptr;
  MasterDataServices().ExecuteLicenseTypes = nullptr;
  MasterDataServices().ExecuteContactGroups = nullptr;
  MasterDataServices().ExecuteContacts = nullptr;
  MasterDataServices().ExecutePhotoStudio = nullptr;
  UnregisterLanguageKeyClasses(MasterDataClasses());
}
