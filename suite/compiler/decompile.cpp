#include "suite/compiler/decompile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "suite/compiler/descriptor.h"
#include "suite/compiler/dictionary.h"
#include "suite/compiler/help_file.h"
#include "suite/compiler/installation.h"
#include "suite/compiler/layouts.h"
#include "suite/compiler/messages.h"
#include "suite/compiler/screens.h"
#include "suite/compiler/seeds.h"
#include "suite/compiler/tables.h"

namespace qvdef {

namespace {

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Pads to at least two digits, so program 4 becomes "04" and source names sort in program order up
// to 99.
std::string two_digits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

}  // namespace

// The length test comes first because the later substr and index calls rely on twelve characters.
// Positions 6 and 7 must be digits, which keeps names ending in DS, FR or PL out.
bool is_data_file_name(const std::string& name) {
  return name.size() == 12 && ends_with(name, ".DAT") && is_module_code(name.substr(0, 4)) &&
         is_company_code(name.substr(4, 2)) && std::isdigit(static_cast<unsigned char>(name[6])) &&
         std::isdigit(static_cast<unsigned char>(name[7]));
}

bool decompile_file(const std::string& name, const std::string& bytes, std::vector<DecompiledSource>* out,
                    std::string* error, const DataFileReader& data_files) {
  // Cuts the last four characters, the extension, without looking at them; a name of four
  // characters or fewer stays whole.
  std::string base = name.size() > 4 ? name.substr(0, name.size() - 4) : name;
  if (name == "UTMESSAG.DAT") {
    MessageFile file;
    if (!decode_messages(bytes, &file, error)) return false;
    out->push_back({base + ".def", print_messages(file)});
    return true;
  }
  // These names also have twelve characters and end in .DAT, so they are matched before the
  // patterns below cut them into module, company and kind.
  if (name == "UTCONFIG.DAT" || name == "UTAPPLTB.DAT" || name == "UTPATHTB.DAT") {
    Tables tables;
    bool ok = name == "UTCONFIG.DAT"   ? decode_config(bytes, &tables, error)
              : name == "UTAPPLTB.DAT" ? decode_application_table(bytes, &tables, error)
                                       : decode_path_table(bytes, &tables, error);
    if (!ok) return false;
    out->push_back({base + ".def", print_tables(tables)});
    return true;
  }
  if (name.size() == 12 && ends_with(name, ".DAT")) {
    std::string module = name.substr(0, 4);
    std::string company = name.substr(4, 2);
    // HELP and SCFM fill the four places that otherwise hold company and kind, so they are
    // compared as one piece before company and kind are looked at.
    std::string what = name.substr(4, 4);
    if (what == "HELP") {
      HelpFile file;
      file.module = module;
      if (!decode_help(bytes, &file, error)) return false;
      out->push_back({base + ".def", print_help(file)});
      return true;
    }
    if (what == "SCFM") {
      ScreenFile file;
      file.module = module;
      if (!decode_screens(bytes, &file, error)) return false;
      for (const ScreenProgram& p : file.programs)
        out->push_back({base + "-" + two_digits(p.number) + ".def", print_screen_program(p)});
      return true;
    }
    std::string kind = name.substr(6, 2);
    if (is_module_code(module) && is_company_code(company) && kind == "PL") {
      LayoutFile file;
      file.module = module;
      file.company = company;
      if (!decode_layouts(bytes, &file, error)) return false;
      for (const LayoutProgram& p : file.programs)
        out->push_back({base + "-" + two_digits(p.number) + ".def", print_layout_program(p)});
      return true;
    }
    if (is_module_code(module) && is_company_code(company) && kind == "FR") {
      qvdefs::Dictionary dictionary;
      if (!decode_dictionary(bytes, &dictionary, error)) return false;
      // Seeds are collected apart so that the dictionary's own source comes first in the output,
      // and so that a failing data file leaves nothing of this dictionary in it.
      std::vector<DecompiledSource> seeds;
      for (qvdefs::MasterFile& m : dictionary.files) {
        std::string data_name = qvdefs::data_file_name(module, company, m.file_number);
        // Company "00" is never looked up. An empty result, from a missing or an empty file,
        // leaves the sizes of this master file unset, which print_dictionary handles.
        std::string data = data_files && company != "00" ? data_files(m.path_index, data_name) : "";
        if (data.empty()) continue;
        // Writes capacities and index sizes into the dictionary through the reference m, so this
        // loop has to finish before print_dictionary runs.
        if (!read_data_file_sizes(data, &m, error)) return false;
        std::string seed = print_seeds(module, company, m, data);
        if (!seed.empty()) seeds.push_back({data_name.substr(0, data_name.size() - 4) + ".def", seed});
      }
      out->push_back({base + ".def", print_dictionary(module, company, dictionary)});
      out->insert(out->end(), seeds.begin(), seeds.end());
      return true;
    }
    if (is_data_file_name(name)) {
      *error = "a data file: covered by its dictionary";
      return false;
    }
    if (is_module_code(module) && is_company_code(company) && kind == "DS") {
      Descriptor c;
      c.module = module;
      if (!decode_descriptor(bytes, &c, error)) return false;
      out->push_back({base + ".def", print_descriptor(c)});
      return true;
    }
  }
  *error = name + ": not a file the decompiler knows";
  return false;
}

bool decompile_installation(const std::string& directory, const std::string& out_directory,
                            std::vector<std::string>* skipped, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(out_directory, ec);
  if (ec) {
    *error = out_directory + ": " + ec.message();
    return false;
  }
  std::vector<fs::path> paths;
  for (fs::recursive_directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file()) paths.push_back(it->path());
  if (ec) {
    *error = directory + ": " + ec.message();
    return false;
  }
  // Directory iteration has no defined order; sorting makes the order of the output and of the
  // skipped list repeatable.
  std::sort(paths.begin(), paths.end());
  auto read_all = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  };
  // Data files are found through the installation's path table.
  Tables tables;
  std::string ignored;
  // The result is ignored on purpose of continuing: with no path entries, data files are looked
  // for in the installation directory itself.
  decode_path_table(read_all(fs::path(directory) / kUserDirectory / "UTPATHTB.DAT"), &tables, &ignored);
  DataFileReader data_files = [&](int index, const std::string& name) {
    // Path indexes count from 1, so index 1 reads paths[0]. Index 0 or one past the table gives an
    // empty subdirectory.
    std::string sub = index >= 1 && index <= static_cast<int>(tables.paths.size()) ? tables.paths[index - 1].directory : "";
    fs::path p = fs::path(directory) / sub / name;
    return fs::exists(p) ? read_all(p) : std::string();
  };
  for (const fs::path& p : paths) {
    std::vector<DecompiledSource> sources;
    std::string why;
    // Data files are passed over silently, without an entry in the skipped list, because their
    // dictionary reads them through data_files.
    if (is_data_file_name(p.filename().string())) continue;
    if (!decompile_file(p.filename().string(), read_all(p), &sources, &why, data_files)) {
      skipped->push_back(p.string() + ": " + why);
      continue;
    }
    for (const DecompiledSource& s : sources) {
      // Binary mode keeps the line ends as printed, and trunc replaces the file of an earlier run.
      std::ofstream out(fs::path(out_directory) / s.name, std::ios::binary | std::ios::trunc);
      out << s.text;
      if (!out) {
        *error = (fs::path(out_directory) / s.name).string() + ": cannot be written";
        return false;
      }
    }
  }
  return true;
}

}  // namespace qvdef
