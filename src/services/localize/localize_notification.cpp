/*
 * Splits the reminder rows of the text table into title and message, then picks one row for a
 * language, drawing at random only among several.
 */
#include "services/localize/localize_notification.h"

#include "platform/engine/engine.h"
#include "services/localize/localize_table.h"

namespace ember::Emberhall::Util {

LocalizeNotification LocalizeNotification::FromTable() {
  LocalizeNotification out;
  for (const LocalizeDataPtr& entry : LocalizeTable::Get().Entries(
           kKey, "The grill is hot!|Your customers are waiting for you. Come and serve them!")) {
    const std::string& text = entry->UIText();
    size_t bar = text.find('|');
    LocalizeNotificationData row;
    row.language = entry->Language();
    // Only the first bar splits: "A|B|C" gives title "A" and message "B|C". Without a bar the
    // whole text is the message, under a fixed title.
    row.title = bar == std::string::npos ? "Ember Grill" : text.substr(0, bar);
    row.message = bar == std::string::npos ? text : text.substr(bar + 1);
    out.data.push_back(std::move(row));
  }
  return out;
}

const LocalizeNotificationData* LocalizeNotification::GetLocalizeData(
    SystemLanguage language) const {
  std::vector<const LocalizeNotificationData*> found;
  for (const auto& row : data)
    if (row.Language() == language) found.push_back(&row);
  if (found.empty())
    for (const auto& row : data)
      if (row.Language() == defaultLanguage) found.push_back(&row);
  if (found.empty()) return nullptr;
  // One entry draws nothing, so a seeded run's numbers do not depend on the texts.
  if (found.size() == 1) return found.front();
  // The index must stay below the size, so this needs a range whose upper bound is excluded. The
  // pointer leads into `data` and is valid only while that list is unchanged.
  return found[engine::Random::Range(0, static_cast<int>(found.size()))];
}

}  // namespace ember::Emberhall::Util
