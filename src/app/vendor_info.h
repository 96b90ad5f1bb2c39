#pragma once

// Who made the program, as the prints name it: every printed page carries
// the vendor text in its footer.

#include <QString>

class TVnVendorInfo
{
public:
  // The program's name and version as the about box shows them.
  QString ProductTitle() const;
  // One line for the page footer of every print.
  QString VendorText() const;
};

// The program's vendor information.
const TVnVendorInfo &VendorInfo();
