// Per-language content: an entry holds one language's text, font and text
// looks; a LocalizeBase holds the entries of one text and answers the one for
// a language, falling back to its default language. LocalizeSetting is the
// current language of the whole game, the system's until code sets another.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/render/material.h"

namespace ember::Emberhall::Util {

// The languages a system can report (the ones the game has texts for first).
enum class SystemLanguage {
  English,
  German,
  Spanish,
  French,
  Italian,
  Portuguese,
  Russian,
  Japanese,
  Korean,
  ChineseSimplified,
  ChineseTraditional,
  Unknown,
};

// "English", "German" ... as written in the text tables; Unknown for any other name.
SystemLanguage LanguageFromName(std::string_view name);
std::string_view LanguageName(SystemLanguage language);
// The language of a locale tag such as "de_DE.UTF-8" or "zh_TW" ("C" is English).
SystemLanguage LanguageFromLocale(std::string_view tag);
// A language asked for by code ("de", "es_MX") or by name ("German"); Unknown otherwise.
SystemLanguage LanguageFromCode(std::string_view code);
// "en", "de" ... ("zh-CN" and "zh-TW" for the two Chinese); "" for Unknown.
std::string_view LanguageTag(SystemLanguage language);
// The system's language: LC_ALL, then LC_MESSAGES, then LANG.
SystemLanguage SystemLanguageFromEnvironment();

// One language's version of a text.
class LocalizeDataBase {
 public:
  virtual ~LocalizeDataBase() = default;

  SystemLanguage language = SystemLanguage::English;
  std::string uiText;
  std::string font = "DejaVuSans";         // the face the text is shown in
  engine::MaterialPtr mainMaterial;        // look of the main text layer
  engine::MaterialPtr outlineMaterial;     // look of the outline layer
  engine::MaterialPtr castShadowMaterial;  // look of the shadow layer
  std::string uiImage;                     // sprite name of a picture, if any

  virtual SystemLanguage Language() const { return language; }
  virtual const std::string& UIText() const { return uiText; }
  virtual const std::string& Font() const { return font; }
  virtual const std::string& UIImage() const { return uiImage; }
  const engine::MaterialPtr& MainMaterial() const { return mainMaterial; }
  const engine::MaterialPtr& OutlineMaterial() const { return outlineMaterial; }
  const engine::MaterialPtr& CastShadowMaterial() const { return castShadowMaterial; }
};

using LocalizeDataPtr = std::shared_ptr<const LocalizeDataBase>;

// The entries of one text, in list order.
class LocalizeBase : public engine::Component {
 public:
  std::vector<LocalizeDataPtr> data;
  SystemLanguage defaultLanguage = SystemLanguage::English;

  // The first entry of that language, else the first of the default language, else null.
  virtual const LocalizeDataBase* GetLocalizeData(SystemLanguage language) const;
};

// The current language of the game.
class LocalizeSetting {
 public:
  // The system's language when first asked, until SetLanguage changes it.
  static SystemLanguage Language();
  static void SetLanguage(SystemLanguage language);
  static void Reset();  // asks the system again at the next use

 private:
  static inline bool known_ = false;
  static inline SystemLanguage language_ = SystemLanguage::English;
};

}  // namespace ember::Emberhall::Util
