#pragma once

// The live web site's final picture: the final monitor rendering one final
// display off screen, never shown.

#include "exchange/live_site_files.h"

// The factory that start-up gives the live site files.
std::unique_ptr<TLiveFinalPicture> MakeLiveFinalPicture(int finalDisplayID, int width, int height,
                                                        std::function<void()> rendered);
