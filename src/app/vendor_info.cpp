/*
 * Gives a fixed product title and uses it unchanged as the vendor text, behind one static
 * instance.
 */
#include "app/vendor_info.h"

QString TVnVendorInfo::ProductTitle() const
{
  return QStringLiteral("Vinter versie 1.1z");
}

QString TVnVendorInfo::VendorText() const
{
  return ProductTitle();
}

const TVnVendorInfo &VendorInfo()
{
  static const TVnVendorInfo info;
  return info;
}
