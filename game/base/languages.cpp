/*
 * Parses the JSON language table built into the program and answers lookups from it by enum value
 * or by system language code. Each lookup goes through one shared table, read on the first call
 * and constant afterwards. Two fallback rows, stored as indexes, answer for system codes and enum
 * values that no row lists, so the table needs at least one row.
 */
#include "game/base/languages.h"

#include <nlohmann/json.hpp>

#include "engine/core/enum_names.h"

namespace game {

namespace {

// content/languages.json as the build found it; tools/check_languages.cmake
// fails the build on a table this file couldn't read.
constexpr const char* kTable =
#include "game/base/languages_table.inc"
    ;

struct Table {
  std::vector<Language> rows;
  size_t otherSystems = 0;
  size_t otherLanguages = 0;
};

// A name that matches no row gives 0, the first row.
size_t RowOf(const std::vector<Language>& rows, const std::string& name) {
  for (size_t i = 0; i < rows.size(); ++i) {
    if (engine::EnumName(rows[i].local) == name) return i;
  }
  return 0;
}

Table ReadTable() {
  const nlohmann::json json = nlohmann::json::parse(kTable);
  Table table;
  for (const nlohmann::json& row : json.at("languages")) {
    table.rows.push_back({.local = engine::ParseEnum<game::Local>(row.at("local").get<std::string>()).value(),
                          .system = row.at("system").get<std::vector<std::string>>(),
                          .pictures = row.at("pictures").get<std::string>(),
                          .terminal = row.at("terminal").get<std::string>(),
                          .badgeField = row.at("badgeField").get<std::string>()});
  }
  // The fallbacks are named in the JSON, so they can become indexes only once the rows are in.
  table.otherSystems = RowOf(table.rows, json.at("otherSystems").get<std::string>());
  table.otherLanguages = RowOf(table.rows, json.at("otherLanguages").get<std::string>());
  return table;
}

const Table& TheTable() {
  static const Table table = ReadTable();
  return table;
}

}  // namespace

const std::vector<Language>& Languages() { return TheTable().rows; }

size_t LanguageIndex(game::Local local) {
  const Table& table = TheTable();
  for (size_t i = 0; i < table.rows.size(); ++i) {
    if (table.rows[i].local == local) return i;
  }
  return table.otherLanguages;
}

const Language& LanguageOf(game::Local local) { return Languages()[LanguageIndex(local)]; }

game::Local SystemLocal(std::string_view code) {
  // Without a separator the whole code is kept; the match below is case-sensitive and the first
  // row listing it wins.
  code = code.substr(0, code.find_first_of("-_"));  // "uk-UA" names Ukrainian too
  const Table& table = TheTable();
  for (const Language& language : table.rows) {
    for (const std::string& system : language.system) {
      if (system == code) return language.local;
    }
  }
  return table.rows[table.otherSystems].local;
}

game::Local NextLanguage(game::Local local) {
  const std::vector<Language>& rows = Languages();
  for (size_t i = 0; i < rows.size(); ++i) {
    // The last row wraps to the first: with 3 rows, index 2 gives (2 + 1) % 3 = 0.
    if (rows[i].local == local) return rows[(i + 1) % rows.size()].local;
  }
  // A value without a row gets the fallback language itself, not the one after it.
  return LanguageOf(local).local;
}

}  // namespace game
