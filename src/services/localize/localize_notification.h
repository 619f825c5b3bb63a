// The daily reminder's texts per language; a language may have several, and
// one of them is picked at random on every start.
#pragma once

#include <string>
#include <vector>

#include "services/localize/localize.h"

namespace ember::Emberhall::Util {

class LocalizeNotificationData {
 public:
  SystemLanguage language = SystemLanguage::English;
  std::string title;
  std::string message;

  SystemLanguage Language() const { return language; }
  const std::string& Title() const { return title; }
  const std::string& Message() const { return message; }
};

class LocalizeNotification {
 public:
  static constexpr std::string_view kKey = "Notification";  // rows "Title|Message"

  std::vector<LocalizeNotificationData> data;
  SystemLanguage defaultLanguage = SystemLanguage::English;

  // The entries of the text table, with a built-in English one when it has none.
  static LocalizeNotification FromTable();
  // One entry of the language, else of the default language, chosen with the
  // engine's generator; null when neither has one.
  const LocalizeNotificationData* GetLocalizeData(SystemLanguage language) const;
};

}  // namespace ember::Emberhall::Util
