#pragma once
// Loads and saves of one value, a list or a text-keyed dictionary of T in the
// current store, through PrefsUtility's serialised form. Every save flushes;
// the first defaulted load of an absent key saves the default, flushes, and
// returns what it reads back, so the caller never holds its own default object.
//
//   auto unlocked = SaveUtilT<SkinID>::LoadList(SaveID::HeadSkinFlags, defaults);
//   if (!unlocked) Log::Error(unlocked.Error());
//
// (SaveUtil is the non-template class for plain values; a class template
// cannot share its name, hence the T.)
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/save/prefs_utility.h"
#include "foundation/save/save_id.h"
#include "foundation/save/save_util.h"

namespace swell {

template <NrbfElementValue T>
class SaveUtilT {
 public:
  using List = std::vector<T>;
  using Dict = std::map<std::string, T>;

  SaveUtilT() = delete;

  // Absent: the zero value for value types, no object for texts.
  static Result<std::optional<T>> Load(std::string_view key) { return PrefsUtility::Load<T>(key); }
  static Result<T> Load(std::string_view key, const T& defaultValue) {
    if (!SaveUtil::RestoreMissing(key)) {
      PrefsUtility::Save<T>(key, defaultValue);
      SaveUtil::Flush();
    }
    return PrefsUtility::Load<T>(key, defaultValue);
  }
  static void Save(std::string_view key, const T& value) {
    PrefsUtility::Save<T>(key, value);
    SaveUtil::Flush();
  }

  // Absent: no list.
  static Result<std::optional<List>> LoadList(std::string_view key) {
    if (!Store::Current().HasKey(key)) return std::optional<List>();
    auto list = PrefsUtility::LoadList<T>(key);
    if (!list) return Fail(list.Error());
    return std::optional<List>(std::move(list).Value());
  }
  static Result<List> LoadList(std::string_view key, const List& defaultList) {
    if (!SaveUtil::RestoreMissing(key)) {
      PrefsUtility::SaveList<T>(key, defaultList);
      SaveUtil::Flush();
    }
    return PrefsUtility::LoadList<T>(key);
  }
  static void SaveList(std::string_view key, const List& value) {
    PrefsUtility::SaveList<T>(key, value);
    SaveUtil::Flush();
  }

  // Absent: no dictionary.
  static Result<std::optional<Dict>> LoadDict(std::string_view key) {
    if (!Store::Current().HasKey(key)) return std::optional<Dict>();
    auto dict = PrefsUtility::LoadDict<std::string, T>(key);
    if (!dict) return Fail(dict.Error());
    return std::optional<Dict>(std::move(dict).Value());
  }
  static Result<Dict> LoadDict(std::string_view key, const Dict& defaultDictionary) {
    if (!SaveUtil::RestoreMissing(key)) {
      PrefsUtility::SaveDict<std::string, T>(key, defaultDictionary);
      SaveUtil::Flush();
    }
    return PrefsUtility::LoadDict<std::string, T>(key);
  }
  static void SaveDict(std::string_view key, const Dict& value) {
    PrefsUtility::SaveDict<std::string, T>(key, value);
    SaveUtil::Flush();
  }

  static Result<std::optional<T>> Load(SaveID id) { return Load(SaveIdKey(id)); }
  static Result<T> Load(SaveID id, const T& defaultValue) {
    return Load(SaveIdKey(id), defaultValue);
  }
  static void Save(SaveID id, const T& value) { Save(SaveIdKey(id), value); }
  static Result<std::optional<List>> LoadList(SaveID id) { return LoadList(SaveIdKey(id)); }
  static Result<List> LoadList(SaveID id, const List& defaultList) {
    return LoadList(SaveIdKey(id), defaultList);
  }
  static void SaveList(SaveID id, const List& value) { SaveList(SaveIdKey(id), value); }
  static Result<std::optional<Dict>> LoadDict(SaveID id) { return LoadDict(SaveIdKey(id)); }
  static Result<Dict> LoadDict(SaveID id, const Dict& defaultDictionary) {
    return LoadDict(SaveIdKey(id), defaultDictionary);
  }
  static void SaveDict(SaveID id, const Dict& value) { SaveDict(SaveIdKey(id), value); }
};

}  // namespace swell
