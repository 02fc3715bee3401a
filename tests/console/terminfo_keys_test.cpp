// Every key string of every installed terminfo entry, loaded into the key
// decoder as the terminal device loads them, decodes to its own key: the
// decoder's grammar (Alt, control strings, mouse reports) never takes a key
// string that an entry names. A single byte keeps its plain meaning, as does
// a printable character that begins a string (the Hazeltine 1500's keys
// begin with ~: a ~ typed must not wait), and so does a keypad key in
// application mode that an entry names as a function key; a string that an
// entry gives to two keys is one of them.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <curses.h>
#include <term.h>

#include "console/devices/terminal/key-decoder.h"
#include "console/keys.h"

namespace dunax {
namespace {

// The entries in the terminfo directories: each holds one folder per first
// letter (or its hex code), each entry a file.
std::set<std::string> installed_entries() {
  std::set<std::string> names;
  for (const char* root : {"/usr/share/terminfo", "/lib/terminfo", "/etc/terminfo"}) {
    DIR* top = opendir(root);
    if (top == nullptr) continue;
    while (const dirent* letter = readdir(top)) {
      if (letter->d_name[0] == '.') continue;
      const std::string folder = std::string(root) + "/" + letter->d_name;
      DIR* inner = opendir(folder.c_str());
      if (inner == nullptr) continue;
      while (const dirent* entry = readdir(inner))
        if (entry->d_name[0] != '.') names.insert(entry->d_name);
      closedir(inner);
    }
    closedir(top);
  }
  return names;
}

std::vector<int> codes_of(PcKey key) {
  if (key.extended) return {keys::extended_key, key.code};
  return {key.code};
}

// The bytes the terminal sends for a key string: terminfo writes a NUL as 0x80.
std::vector<int> decode_alone(KeyDecoder decoder, const std::string& key_string) {
  for (char c : key_string) decoder.byte(static_cast<unsigned char>(c) == 0x80 ? 0 : static_cast<unsigned char>(c));
  decoder.idle();
  std::vector<int> got;
  while (const auto k = decoder.take()) got.push_back(k->code);
  return got;
}

TEST(TerminfoKeys, EveryEntrysKeyStringsDecodeToTheirKeys) {
  const std::set<std::string> entries = installed_entries();
  ASSERT_FALSE(entries.empty()) << "no terminfo entry installed";
  const int null_output = open("/dev/null", O_WRONLY);
  int strings_checked = 0;
  for (const std::string& name : entries) {
    int error = 0;
    if (setupterm(name.c_str(), null_output, &error) != OK) continue;
    // The entry's strings, each with the keys it names.
    std::map<std::string, std::vector<PcKey>> named;
    KeyDecoder decoder;
    for (const TerminfoKey& k : terminfo_keys) {
      const char* value = tigetstr(k.capability);
      if (value == nullptr || value == reinterpret_cast<const char*>(-1) || *value == '\0') continue;
      named[value].push_back(k.key);
      decoder.add_key_string(value, k.key);
    }
    for (const auto& [bytes, keys_named] : named) {
      if (bytes.size() == 1 || (bytes[0] >= 0x20 && bytes[0] <= 0x7e)) continue;  // plain meaning
      const std::vector<int> got = decode_alone(decoder, bytes);
      // A keypad key in application mode that the entry names as a function
      // key types what it shows, as without the entry.
      const std::vector<int> built_in = decode_alone(KeyDecoder{}, bytes);
      bool one_of_them = false;
      for (PcKey key : keys_named)
        one_of_them = one_of_them || (key.extended && (key.code < keys::home || key.code >= keys::f11) &&
                                      bytes.starts_with("\033O") && built_in.size() == 1 && got == built_in);
      for (PcKey key : keys_named) one_of_them = one_of_them || got == codes_of(key);
      EXPECT_TRUE(one_of_them) << name << ": the key string " << ::testing::PrintToString(bytes) << " decodes to "
                               << ::testing::PrintToString(got);
      ++strings_checked;
    }
    del_curterm(cur_term);
  }
  close(null_output);
  EXPECT_GT(strings_checked, 0);
  std::printf("%d key strings of %zu terminfo entries\n", strings_checked, entries.size());
}

}  // namespace
}  // namespace dunax
