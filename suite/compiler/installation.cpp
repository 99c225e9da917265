/*
 * Compiles definition sources in stages: the sources are parsed into one Definitions, that is
 * checked as a whole, seeds are encoded, and the results are then laid out in memory as an
 * Installation. Errors collect in Diagnostics, and a stage that leaves errors stops the compile
 * before any output is built, so the encoders work on checked definitions. Most files are held as
 * finished bytes under their path, while master data files stay jobs until write_installation
 * carries them out on disk. Reading the source tree and writing the installation are separate
 * steps that report through an error string instead.
 */
#include "suite/compiler/installation.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "lib/text/dates.h"
#include "suite/compiler/descriptor.h"
#include "suite/compiler/dictionary.h"
#include "suite/compiler/help_file.h"
#include "suite/compiler/layouts.h"
#include "suite/compiler/messages.h"
#include "suite/compiler/screens.h"
#include "suite/compiler/source.h"
#include "suite/compiler/tables.h"

namespace qvdef {

// The trailing slash is part of the value, because file names are appended directly: "files/" and
// "UTMESSAG.DAT" give "files/UTMESSAG.DAT".
const char* const kSharedDirectory = "files/";
const char* const kUserDirectory = "user/";
const char* const kReportDirectory = "reports/";
const char* const kSpoolDirectory = "spool/";

namespace {

// What all the sources define together. Messages, tables and the help of one module are merged
// across sources, so their flags or map entries tell whether any source defined them. The vectors
// keep one entry per source, repeats included, which lets check_definitions report a repeat with
// both places.
struct Definitions {
  bool has_messages = false;
  MessageFile messages;
  std::map<std::string, HelpFile> help;
  bool has_tables = false;
  Tables tables;
  std::vector<Descriptor> descriptors;
  std::vector<ScreenProgram> screens;
  std::vector<LayoutProgram> layouts;
  std::vector<DictionarySource> dictionaries;
  std::vector<SeedSource> seeds;
};

std::string directory_for_company(const std::string& company) {
  return company == "00" ? kSharedDirectory : kUserDirectory;
}

// Skips empty statements to the first real one, whose words choose the parser, and hands over the
// lines after it as the body. A line that does not parse on the way there ends the work on this
// source.
void parse_source(const SourceFile& source, const CompileOptions& options, Definitions* defs, Diagnostics& d) {
  std::vector<SourceLine> lines = split_lines(source.name, source.content);
  std::size_t first = 0;
  Statement head;
  for (; first < lines.size(); ++first) {
    if (!parse_statement(lines[first], &head, d)) return;
    if (!head.empty()) break;
  }
  if (first == lines.size() || head.words.empty()) {
    d.error({source.name, 0}, "the source is empty: it begins with the kind of what it defines");
    return;
  }
  const std::string& kind = head.keyword();
  const auto& w = head.words;
  std::size_t body = first + 1;
  // The number and form of the words are part of each match. A known kind with a wrong operand,
  // such as "help" without a module, falls through to the last branch and its list of forms.
  if (kind == "messages" && w.size() == 1) {
    defs->has_messages = true;
    parse_messages(lines, body, &defs->messages, d);
  } else if (kind == "help" && w.size() == 2 && is_module_code(w[1])) {
    // Creates the module's entry or reuses it, so a second help source for the module adds to the
    // same file and check_help sees keys repeated across sources.
    HelpFile& file = defs->help[w[1]];
    file.module = w[1];
    parse_help(lines, body, &file, d);
  } else if (kind == "tables" && w.size() == 1) {
    defs->has_tables = true;
    parse_tables(lines, body, options.today, &defs->tables, d);
  } else if (kind == "company" && w.size() == 3 && is_module_code(w[1]) && is_company_code(w[2]) && w[2] != "00") {
    // Company 00 is refused by the condition above: it has no descriptor, and check_definitions
    // accepts it in an application's company list without one.
    Descriptor c;
    c.place = head.place;
    c.module = w[1];
    c.company = w[2];
    parse_descriptor(lines, body, &c, d);
    defs->descriptors.push_back(c);
  } else if (long n; kind == "screens" && w.size() == 3 && is_module_code(w[1]) && parse_number(w[2], 0, 99, &n)) {
    // The number is parsed by the last test of the condition, so n is set whenever this branch
    // runs. The same holds for m and f below.
    ScreenProgram p;
    p.place = head.place;
    p.module = w[1];
    p.number = static_cast<int>(n);
    parse_screens(lines, body, &p, d);
    defs->screens.push_back(p);
  } else if (long m; kind == "layouts" && w.size() == 4 && is_module_code(w[1]) && is_company_code(w[2]) &&
                     parse_number(w[3], 0, 99, &m)) {
    LayoutProgram p;
    p.place = head.place;
    p.module = w[1];
    p.company = w[2];
    p.number = static_cast<int>(m);
    parse_layouts(lines, body, &p, d);
    defs->layouts.push_back(p);
  } else if (kind == "dictionary" && w.size() == 3 && is_module_code(w[1]) && is_company_code(w[2])) {
    DictionarySource dictionary;
    dictionary.place = head.place;
    dictionary.module = w[1];
    dictionary.company = w[2];
    parse_dictionary(lines, body, &dictionary, d);
    defs->dictionaries.push_back(dictionary);
  } else if (long f; kind == "seed" && w.size() == 4 && is_module_code(w[1]) && is_company_code(w[2]) &&
                     parse_number(w[3], 1, 99, &f)) {
    SeedSource seed;
    seed.place = head.place;
    seed.module = w[1];
    seed.company = w[2];
    seed.file = static_cast<int>(f);
    parse_seed(lines, body, &seed, d);
    defs->seeds.push_back(seed);
  } else {
    d.error(head.place,
            "a source begins with what it defines: messages | help MODULE | tables | company MODULE COMPANY | "
            "screens MODULE PROGRAM | layouts MODULE COMPANY PROGRAM | dictionary MODULE COMPANY | "
            "seed MODULE COMPANY FILE");
  }
}

std::string describe(const SourcePlace& p) { return p.file + ":" + std::to_string(p.line); }

// A data file lies in the installation: its path-table entry is a directory
// of it (or 0, the installation's top).
bool data_directory(const Tables& tables, int index, std::string* directory) {
  // Path numbers count from 1, with 0 for the top: path 2 reads paths[1], and with two paths in
  // the table path 3 is refused.
  if (index == 0) {
    directory->clear();
    return true;
  }
  if (index > static_cast<int>(tables.paths.size())) return false;
  *directory = tables.paths[index - 1].directory;
  // An entry that exists can still be refused here, and its directory has then already been stored
  // for the caller.
  return is_installation_path(*directory);
}

// Checks the work path and the path of each master. The directory found is thrown away; what
// counts is that write_outputs can look up the same numbers later without failing. The vector
// file_places runs parallel to the dictionary's files, so one index serves both.
void check_dictionary_paths(const DictionarySource& dict, const Tables& tables, Diagnostics& d) {
  std::string directory;
  if (!data_directory(tables, dict.dictionary.work_path_index, &directory))
    d.error(dict.place, "the work files' path " + std::to_string(dict.dictionary.work_path_index) +
                            " is not a directory of the installation in the path table");
  for (std::size_t i = 0; i < dict.dictionary.files.size(); ++i) {
    int index = dict.dictionary.files[i].path_index;
    if (!data_directory(tables, index, &directory))
      d.error(dict.file_places[i], "file " + std::to_string(dict.dictionary.files[i].file_number) + ": path " +
                                       std::to_string(index) +
                                       " is not a directory of the installation in the path table");
  }
}

// The seeded records of every master, checked against its dictionary.
void check_seeds(const Definitions& defs, std::map<std::tuple<std::string, std::string, int>, SeededFile>* seeded,
                 Diagnostics& d) {
  // Groups the seed sources by the file they fill, because several may feed one master and have to
  // be encoded together. The pointers refer into defs.seeds, which does not change while they are
  // in use.
  std::map<std::tuple<std::string, std::string, int>, std::vector<const SeedSource*>> by_file;
  for (const SeedSource& s : defs.seeds) by_file[{s.module, s.company, s.file}].push_back(&s);
  for (const auto& [key, seeds] : by_file) {
    const auto& [module, company, file] = key;
    const SeedSource& first = *seeds.front();
    std::string name = module + " " + company + " file " + std::to_string(file);
    if (company == "00") {
      d.error(first.place, "company 00 has no data files to seed");
      continue;
    }
    // At most one dictionary can match, because compile_sources comes here only when
    // check_definitions found no errors, and a repeated dictionary is one.
    const DictionarySource* dict = nullptr;
    for (const DictionarySource& x : defs.dictionaries)
      if (x.module == module && x.company == company) dict = &x;
    const qvdefs::MasterFile* master = nullptr;
    if (dict)
      for (const qvdefs::MasterFile& m : dict->dictionary.files)
        if (m.file_number == file) master = &m;
    if (!master) {
      d.error(first.place, "no dictionary of the sources defines " + name + " as a master");
      continue;
    }
    SeededFile out;
    // A file whose seeds do not encode gets no entry. The key is the module, company and file
    // number that write_outputs looks up again.
    if (encode_seeds(seeds, *dict, *master, &out, d)) (*seeded)[key] = out;
  }
}

// Checks first what stands alone, then what refers to something else. It goes on after an error,
// so that one run reports as much as it can. The definitions are passed by pointer because
// checking may also change them, as check_help does when it sorts, so this has to run before the
// encoders.
void check_definitions(Definitions* defs, Diagnostics& d) {
  if (defs->has_messages) check_messages(&defs->messages, d);
  for (auto& [module, file] : defs->help) check_help(&file, d);
  if (defs->has_tables) check_tables(&defs->tables, d);
  // Comparing with earlier entries alone puts the error on the later source and names the earlier
  // one. A company described three times gives three errors: the second against the first, and the
  // third against both.
  for (std::size_t i = 0; i < defs->descriptors.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (defs->descriptors[i].module == defs->descriptors[j].module &&
          defs->descriptors[i].company == defs->descriptors[j].company)
        d.error(defs->descriptors[i].place, "company " + defs->descriptors[i].module + " " +
                                                defs->descriptors[i].company + " is described twice (also at " +
                                                describe(defs->descriptors[j].place) + ")");
  // Program paths name entries of the path table.
  int paths = static_cast<int>(defs->tables.paths.size());
  // Path 0 needs no entry in the table. Without a tables source the count is 0, so any other path
  // is an error. The break limits this to the first bad program of a company.
  for (const Descriptor& c : defs->descriptors) {
    for (int p = 0; p < 100; ++p) {
      if (c.program_paths[p] == 0 || c.program_paths[p] <= paths) continue;
      d.error(c.path_places.empty() ? c.place : c.path_places.front(),
              "program " + std::to_string(p) + " of " + c.module + " " + c.company + " names path " +
                  std::to_string(c.program_paths[p]) + ", which the path table does not hold");
      break;
    }
  }
  // Every company a station works in has its descriptor.
  for (const ApplicationDefinition& a : defs->tables.applications) {
    for (const std::string& company : a.companies) {
      bool found = company == "00" || std::any_of(defs->descriptors.begin(), defs->descriptors.end(),
                                                  [&](const Descriptor& c) {
                                                    return c.module == a.module && c.company == company;
                                                  });
      if (!found) {
        // A warning does not stop the compile, unlike the errors around it. One missing company is
        // reported per application, then the loop moves on.
        d.warning(a.place, "application " + a.module + " names company " + company + ", which no source describes");
        break;
      }
    }
  }
  // Filled from all dictionaries before the screens and layouts are checked against it, so the
  // order of the sources does not matter.
  DictionaryCatalog catalog;
  for (std::size_t i = 0; i < defs->dictionaries.size(); ++i) {
    const DictionarySource& dict = defs->dictionaries[i];
    for (std::size_t j = 0; j < i; ++j)
      if (defs->dictionaries[j].module == dict.module && defs->dictionaries[j].company == dict.company)
        d.error(dict.place, "the dictionary of " + dict.module + " " + dict.company + " is defined twice (also at " +
                                describe(defs->dictionaries[j].place) + ")");
    check_dictionary_source(dict, d);
    check_dictionary_paths(dict, defs->tables, d);
    catalog.add(dict);
  }
  for (std::size_t i = 0; i < defs->screens.size(); ++i) {
    ScreenProgram& p = defs->screens[i];
    // Screens are told apart by module and program, layouts below by company as well. This matches
    // the output, which has one screen file per module and one layout file per module and company.
    for (std::size_t j = 0; j < i; ++j)
      if (defs->screens[j].module == p.module && defs->screens[j].number == p.number)
        d.error(p.place, "the screens of " + p.module + " program " + std::to_string(p.number) +
                             " are defined twice (also at " + describe(defs->screens[j].place) + ")");
    check_screen_program(&p, d);
    check_screens_against_catalog(p, catalog, d);
  }
  for (std::size_t i = 0; i < defs->layouts.size(); ++i) {
    LayoutProgram& p = defs->layouts[i];
    for (std::size_t j = 0; j < i; ++j)
      if (defs->layouts[j].module == p.module && defs->layouts[j].company == p.company &&
          defs->layouts[j].number == p.number)
        d.error(p.place, "the layouts of " + p.module + " " + p.company + " program " + std::to_string(p.number) +
                             " are defined twice (also at " + describe(defs->layouts[j].place) + ")");
    check_layout_program(&p, d);
    check_layouts_against_catalog(p, catalog, d);
  }
}

// Builds everything in memory and touches no disk. It expects definitions that passed the checks,
// and the seeds that check_seeds encoded from them.
void write_outputs(const Definitions& defs,
                   const std::map<std::tuple<std::string, std::string, int>, SeededFile>& seeded, Installation* out) {
  // All four are listed even if nothing is written into them, so the report and spool directories
  // exist from the start.
  out->directories = {kSharedDirectory, kUserDirectory, kReportDirectory, kSpoolDirectory};
  std::string shared = kSharedDirectory, user = kUserDirectory;
  if (defs.has_messages) out->files[shared + "UTMESSAG.DAT"] = encode_messages(defs.messages);
  for (const auto& [module, file] : defs.help) out->files[shared + help_file_name(module)] = encode_help(file);
  // The tables spread over three files, and one with nothing to hold is left out, so a tables
  // source can yield from none to three of them.
  if (defs.tables.has_config()) out->files[user + "UTCONFIG.DAT"] = encode_config(defs.tables);
  if (!defs.tables.applications.empty())
    out->files[user + "UTAPPLTB.DAT"] = encode_application_table(defs.tables);
  if (!defs.tables.paths.empty()) out->files[user + "UTPATHTB.DAT"] = encode_path_table(defs.tables);
  for (const Descriptor& c : defs.descriptors)
    out->files[user + descriptor_file_name(c.module, c.company)] = encode_descriptor(c);
  // Collects the programs of a module from separate sources into one file, in the order the
  // sources were given.
  std::map<std::string, ScreenFile> screens;
  for (const ScreenProgram& p : defs.screens) {
    screens[p.module].module = p.module;
    screens[p.module].programs.push_back(p);
  }
  for (const auto& [module, file] : screens) out->files[shared + screen_file_name(module)] = encode_screens(file);
  std::map<std::pair<std::string, std::string>, LayoutFile> layouts;
  for (const LayoutProgram& p : defs.layouts) {
    LayoutFile& f = layouts[{p.module, p.company}];
    f.module = p.module;
    f.company = p.company;
    f.programs.push_back(p);
  }
  for (const auto& [key, file] : layouts)
    out->files[directory_for_company(key.second) + layout_file_name(key.first, key.second)] = encode_layouts(file);
  for (const DictionarySource& dict : defs.dictionaries) {
    std::string bytes, error;
    qvdefs::dictionary_bytes(dict.dictionary, &bytes, &error);
    out->files[directory_for_company(dict.company) + qvdefs::dictionary_file_name(dict.module, dict.company)] = bytes;
    // Company "00" registers its masters without opening them: no data files.
    if (dict.company == "00") continue;
    for (const qvdefs::MasterFile& m : dict.dictionary.files) {
      std::string directory;
      // The result needs no test here, because check_dictionary_paths has refused any dictionary
      // whose path number does not resolve.
      data_directory(defs.tables, m.path_index, &directory);
      // The braces fill DataFileJob by position, so a member added to or moved in the struct has
      // to be matched here. The dictionary's path goes along because write_seeds needs it.
      DataFileJob job{directory, dict.module, dict.company, m,
                      directory_for_company(dict.company) + qvdefs::dictionary_file_name(dict.module, dict.company),
                      false, {}};
      auto it = seeded.find({dict.module, dict.company, m.file_number});
      if (it != seeded.end()) {
        job.seeded = true;
        job.seeds = it->second;
      }
      out->data_files.push_back(job);
    }
  }
}

}  // namespace

// All sources are parsed before the first stop, so errors in several files show up in one run. On
// failure out is left as it was. Seeds wait for sound definitions, because they are encoded
// against the dictionaries.
bool compile_sources(const std::vector<SourceFile>& sources, const CompileOptions& options, Installation* out,
                     Diagnostics& d) {
  Definitions defs;
  for (const SourceFile& s : sources) parse_source(s, options, &defs, d);
  if (d.failed()) return false;
  check_definitions(&defs, d);
  std::map<std::tuple<std::string, std::string, int>, SeededFile> seeded;
  if (!d.failed()) check_seeds(defs, &seeded, d);
  if (d.failed()) return false;
  write_outputs(defs, seeded, out);
  return true;
}

bool read_source_tree(const std::string& directory, std::vector<SourceFile>* sources, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path root(directory);
  if (!fs::is_directory(root, ec)) {
    *error = directory + " is not a directory";
    return false;
  }
  std::vector<fs::path> paths;
  // Errors from opening or advancing the walk end the loop through ec and are reported after it,
  // where a finished walk and a broken one are told apart.
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".def") paths.push_back(it->path());
  if (ec) {
    *error = directory + ": " + ec.message();
    return false;
  }
  // A directory walk has no fixed order. Sorting makes the order of messages, and which of two
  // repeated definitions counts as the later one, the same from run to run.
  std::sort(paths.begin(), paths.end());
  for (const fs::path& p : paths) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that cannot be opened has failed without reaching its end, and is caught here. An
    // empty file passes with empty content, and parse_source then reports it.
    if (!in && !in.eof()) {
      *error = p.string() + ": cannot be read";
      return false;
    }
    // The name starts with the last part of the root: for the root "/x/src", the file
    // "/x/src/m.def" is named "src/m.def".
    sources->push_back({(root.filename() / fs::relative(p, root)).string(), text.str()});
  }
  return true;
}

// Works in a fixed order: directories, finished files, then data files. The dictionaries have to
// be on disk before the data files, because write_seeds is given the path of the written
// dictionary. It stops at the first failure and leaves in place what was written before.
bool write_installation(const Installation& installation, const std::string& directory, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path root(directory);
  for (const std::string& sub : installation.directories) {
    fs::create_directories(root / sub, ec);
    if (ec) {
      *error = (root / sub).string() + ": " + ec.message();
      return false;
    }
  }
  for (const auto& [name, bytes] : installation.files) {
    fs::path path = root / name;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test matters: buffered bytes may reach the disk only now, and a failure
    // then shows in the stream's state. A file that could not be opened ends in the same error.
    out.close();
    if (!out) {
      *error = path.string() + ": cannot be written";
      return false;
    }
  }
  for (const DataFileJob& job : installation.data_files) {
    fs::path directory = root / job.directory;
    fs::create_directories(directory, ec);
    std::string problem;
    std::string path = directory.string() + "/" + qvdefs::data_file_name(job.module, job.company, job.master.file_number);
    // The order of the tests is the order of the work: the data file is written first, then its
    // seeds go into it. A failure skips the rest, so problem holds the message of the step that
    // failed.
    if (ec || !qvdefs::write_data_file(directory.string() + "/", job.module, job.company, job.master, &problem) ||
        (job.seeded && !write_seeds(path, (root / job.dictionary).string(), job.master, job.seeds, &problem))) {
      *error = directory.string() + ": " + (ec ? ec.message() : problem);
      return false;
    }
  }
  return true;
}

// Today as this calendar writes it, month first: the divider carries the
// century ('.' for the years 2000-2099), so "12/26/26" would be 1926.
std::string today_text() {
  // Nine bytes hold the eight characters of the date and the closing zero. The time is filled in
  // by the same call and dropped.
  char date[9] = {};
  char time[6] = {};
  format_current_date_time(date, time);
  return date;
}

}  // namespace qvdef
