#include "links/link_registry_storage.h"

#include <memory>

#include "app/registry_storage.h"

TVnRegistryStorage &HaeringRegistryStorage()
{
  // Never freed: link windows may save their placement up to the very end of the program.
  static TVnRegistryStorage *const storage =
      std::make_unique<TVnRegistryStorage>(QStringLiteral("Software\\Corvane\\Vinter\\Haering\\")).release();
  return *storage;
}

TVnRegistryStorage &IntarsoRegistryStorage()
{
  static TVnRegistryStorage *const storage =
      std::make_unique<TVnRegistryStorage>(QStringLiteral("Software\\Corvane\\Vinter\\Intarso\\")).release();
  return *storage;
}
