// Empty data files "%s%4s%2s%02d.DAT" at their full size: the master's
// records 0..capacity and two spare records, then each index part's nodes
// 0..capacity and two spare ones. Every record and node but the headers is
// free (all 0xFF), so nothing beyond the end of the file is ever needed.
//
// Master record 0: the DataFileHeader {hint 1, in use 0, capacity, highest
// 0}, then the control fields as cleared (text blank, the rest zero).
// Index record 0: the IndexHeader {hint 1, in use 0, capacity, highest 0,
// root 0, depth 0, K, M, maximum depth, 'N'}, the rest zero.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "lib/text/byte_order.h"
#include "suite/defs/defs.h"
#include "suite/defs/field_length.h"

namespace qvdefs {

namespace {

// Where the bytes of a file go: a string for small files, a stream for the
// large ones, which are never held whole in memory.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual void put(const std::string& bytes) = 0;
  virtual void fill(char byte, uint64_t count) = 0;
};

class StringSink : public Sink {
 public:
  explicit StringSink(std::string* out) : out_(out) {}
  void put(const std::string& bytes) override { *out_ += bytes; }
  void fill(char byte, uint64_t count) override { out_->append(count, byte); }

 private:
  std::string* out_;
};

class StreamSink : public Sink {
 public:
  explicit StreamSink(std::ofstream* out) : out_(out) {}
  void put(const std::string& bytes) override { out_->write(bytes.data(), static_cast<std::streamsize>(bytes.size())); }
  void fill(char byte, uint64_t count) override {
    const std::string chunk(1 << 16, byte);
    while (count > 0 && *out_) {
      uint64_t n = count < chunk.size() ? count : chunk.size();
      out_->write(chunk.data(), static_cast<std::streamsize>(n));
      count -= n;
    }
  }

 private:
  std::ofstream* out_;
};

uint8_t* at(std::string& record, int offset) { return reinterpret_cast<uint8_t*>(record.data()) + offset; }

std::string master_header(const MasterFile& m, int16_t length) {
  std::string r(static_cast<std::size_t>(length), '\0');
  put_be32(at(r, 0), 1);
  put_be32(at(r, 8), static_cast<uint32_t>(m.capacity));
  std::size_t place = 16;
  for (const Field& f : m.control) {
    uint8_t n = field_length(f);
    if (f.type == 'T') r.replace(place, n, std::string(n, ' '));
    place += n;
  }
  return r;
}

std::string index_header(const IndexSizing& s) {
  std::string r(static_cast<std::size_t>(s.node_size), '\0');
  put_be32(at(r, 0), 1);
  put_be32(at(r, 8), static_cast<uint32_t>(s.capacity));
  put_be16(at(r, 22), static_cast<uint16_t>(s.key_length));
  put_be16(at(r, 24), static_cast<uint16_t>(s.fanout));
  put_be16(at(r, 26), static_cast<uint16_t>(s.max_depth));
  r[28] = 'N';
  return r;
}

bool emit_data_file(const MasterFile& m, Sink* sink, std::string* error) {
  std::string problem = check_dictionary(Dictionary{{m}, 0});
  if (!problem.empty()) {
    *error = problem;
    return false;
  }
  int16_t length = record_length_of(m);
  sink->put(master_header(m, length));
  sink->fill('\xFF', (static_cast<uint64_t>(m.capacity) + 2) * static_cast<uint64_t>(length));
  for (const IndexPart& part : m.indexes) {
    IndexSizing s;
    size_index(m, part, &s, error);
    sink->put(index_header(s));
    sink->fill('\xFF', (static_cast<uint64_t>(s.capacity) + 2) * static_cast<uint64_t>(s.node_size));
  }
  return true;
}

// Writes a file under a temporary name and renames it into place.
template <typename Emit>
bool write_atomically(const std::string& path, Emit emit, std::string* error) {
  std::string temporary = path + ".new";
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  if (!out) {
    *error = "cannot write " + temporary;
    return false;
  }
  bool ok = emit(out);
  out.close();
  std::error_code ec;
  if (ok && !out) {
    *error = "writing " + temporary + " failed";
    ok = false;
  }
  if (ok) std::filesystem::rename(temporary, path, ec);
  if (ok && ec) {
    *error = "cannot rename " + temporary + ": " + ec.message();
    ok = false;
  }
  if (!ok) std::filesystem::remove(temporary, ec);
  return ok;
}

}  // namespace

bool data_file_bytes(const MasterFile& master, std::string* bytes, std::string* error) {
  bytes->clear();
  StringSink sink(bytes);
  return emit_data_file(master, &sink, error);
}

std::string data_file_name(const std::string& module, const std::string& company, int file_number) {
  char number[8];
  std::snprintf(number, sizeof number, "%02d", file_number);
  return module + company + number + ".DAT";
}

bool write_data_file(const std::string& directory, const std::string& module, const std::string& company,
                     const MasterFile& master, std::string* error) {
  std::string path = directory + data_file_name(module, company, master.file_number);
  return write_atomically(path, [&](std::ofstream& out) {
    StreamSink sink(&out);
    return emit_data_file(master, &sink, error);
  }, error);
}

bool write_data_files(const std::string& directory, const std::string& module, const std::string& company,
                      const Dictionary& dictionary, std::string* error) {
  std::string problem = check_dictionary(dictionary);
  if (!problem.empty()) {
    *error = problem;
    return false;
  }
  for (const MasterFile& m : dictionary.files)
    if (!write_data_file(directory, module, company, m, error)) return false;
  return true;
}

bool write_dictionary(const std::string& directory, const std::string& module, const std::string& company,
                      const Dictionary& dictionary, std::string* error) {
  std::string bytes;
  if (!dictionary_bytes(dictionary, &bytes, error)) return false;
  return write_atomically(directory + dictionary_file_name(module, company), [&](std::ofstream& out) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return true;
  }, error);
}

}  // namespace qvdefs
