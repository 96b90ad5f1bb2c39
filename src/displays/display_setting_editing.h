#pragma once

// The edits the display-setting editor makes to a setting's views, and the
// store that writes the commercial pages again under their new numbers.

class QString;
class TDisplaySetting;
class TDisplayViewBO;
class TFwCustomSQLConnection;

// The view at index 0 is the background (number 1); the views after it
// that are not marked deleted get 2, 3, ... in their order.
void RenumberDisplayViews(TDisplaySetting &setting);

// False, and nothing changes, for the background. A view never stored is
// taken out and freed; a stored one is marked deleted. The views are
// renumbered.
bool DeleteDisplayView(TDisplaySetting &setting, TDisplayViewBO *view);

// Description cut to what its column holds; numbers that are no numbers
// (empty included) take their fallback.
QString DisplaySettingDescription(const QString &text);
int DisplayNumberOr(const QString &text, int fallback);

// Stores the edited setting in one transaction: the stored commercials are
// deleted first and the remaining ones inserted under their new numbers,
// the background is updated in place. On failure the transaction is rolled
// back and the error raised; the edited setting keeps its values.
void StoreEditedDisplaySetting(TDisplaySetting &setting, TFwCustomSQLConnection &connection);
