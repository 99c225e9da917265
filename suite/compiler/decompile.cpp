#include "suite/compiler/decompile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "suite/compiler/descriptor.h"
#include "suite/compiler/help_file.h"
#include "suite/compiler/layouts.h"
#include "suite/compiler/messages.h"
#include "suite/compiler/screens.h"
#include "suite/compiler/tables.h"

namespace qvdef {

namespace {

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string two_digits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

}  // namespace

bool decompile_file(const std::string& name, const std::string& bytes, std::vector<DecompiledSource>* out,
                    std::string* error) {
  std::string base = name.size() > 4 ? name.substr(0, name.size() - 4) : name;
  if (name == "UTMESSAG.DAT") {
    MessageFile file;
    if (!decode_messages(bytes, &file, error)) return false;
    out->push_back({base + ".def", print_messages(file)});
    return true;
  }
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
  std::sort(paths.begin(), paths.end());
  for (const fs::path& p : paths) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::vector<DecompiledSource> sources;
    std::string why;
    if (!decompile_file(p.filename().string(), bytes.str(), &sources, &why)) {
      skipped->push_back(p.string() + ": " + why);
      continue;
    }
    for (const DecompiledSource& s : sources) {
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
