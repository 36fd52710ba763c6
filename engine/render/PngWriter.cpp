// PNG encoding with stored deflate blocks, written in one pass into the file's bytes.
#include "engine/render/PngWriter.h"

#include <algorithm>
#include <array>

#include "engine/platform/AtomicFile.h"

namespace engine {
namespace {

constexpr std::size_t kMaxStoredBlock = 65535;

void PutU32(std::uint8_t* out, std::uint32_t v) {
  out[0] = static_cast<std::uint8_t>(v >> 24);
  out[1] = static_cast<std::uint8_t>(v >> 16);
  out[2] = static_cast<std::uint8_t>(v >> 8);
  out[3] = static_cast<std::uint8_t>(v);
}

void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  std::uint8_t bytes[4];
  PutU32(bytes, v);
  out.insert(out.end(), bytes, bytes + 4);
}

// Starts a chunk: its length (filled in by CloseChunk) and type. Returns where it starts.
std::size_t OpenChunk(std::vector<std::uint8_t>& out, const char (&type)[5]) {
  const std::size_t start = out.size();
  AppendU32(out, 0);
  out.insert(out.end(), type, type + 4);
  return start;
}

// Ends the chunk opened at `start` after the data appended since: its length, and its CRC behind it.
void CloseChunk(std::vector<std::uint8_t>& out, std::size_t start) {
  const std::size_t length = out.size() - start - 8;
  PutU32(&out[start], static_cast<std::uint32_t>(length));
  AppendU32(out, PngWriter::Crc32(std::span<const std::uint8_t>(out).subspan(start + 4, length + 4)));
}

// Eight tables of the reflected CRC-32 (polynomial 0xEDB88320): table 0 is the classic byte table, table k
// the CRC of a byte followed by k zero bytes, so eight bytes are folded in per step ("slicing by eight").
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

const CrcTables& Tables() {
  static const CrcTables tables = [] {
    CrcTables t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) {
        c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      }
      t[0][n] = c;
    }
    for (std::uint32_t n = 0; n < 256; ++n) {
      for (std::size_t k = 1; k < 8; ++k) {
        t[k][n] = t[0][t[k - 1][n] & 0xFFu] ^ (t[k - 1][n] >> 8);
      }
    }
    return t;
  }();
  return tables;
}

// Adler-32 over bytes given piece by piece.
class RunningAdler {
 public:
  void Add(const std::uint8_t* bytes, std::size_t length) {
    // 5552 is the most bytes whose sums cannot overflow 32 bits before the modulo (zlib's NMAX).
    constexpr std::size_t kRun = 5552;
    while (length > 0) {
      const std::size_t n = std::min(length, kRun);
      for (std::size_t i = 0; i < n; ++i) {
        a_ += bytes[i];
        b_ += a_;
      }
      a_ %= 65521u;
      b_ %= 65521u;
      bytes += n;
      length -= n;
    }
  }
  std::uint32_t value() const { return (b_ << 16) | a_; }

 private:
  std::uint32_t a_ = 1;
  std::uint32_t b_ = 0;
};

}  // namespace

std::uint32_t PngWriter::Crc32(std::span<const std::uint8_t> bytes) {
  const CrcTables& t = Tables();
  std::uint32_t crc = 0xFFFFFFFFu;
  const std::uint8_t* p = bytes.data();
  std::size_t n = bytes.size();
  for (; n >= 8; n -= 8, p += 8) {
    const std::uint32_t low = crc ^ (std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
                                     std::uint32_t{p[3]} << 24);
    crc = t[7][low & 0xFFu] ^ t[6][(low >> 8) & 0xFFu] ^ t[5][(low >> 16) & 0xFFu] ^ t[4][low >> 24] ^
          t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
  }
  for (; n > 0; --n, ++p) {
    crc = t[0][(crc ^ *p) & 0xFFu] ^ (crc >> 8);
  }
  return crc ^ 0xFFFFFFFFu;
}

std::uint32_t PngWriter::Adler32(std::span<const std::uint8_t> bytes) {
  RunningAdler adler;
  adler.Add(bytes.data(), bytes.size());
  return adler.value();
}

std::vector<std::uint8_t> PngWriter::Encode(const Bitmap& image) {
  // The picture goes straight into the file's bytes: each scanline is its filter type (0, none) and the
  // row, cut into stored deflate blocks of at most 65535 bytes, each behind its 5-byte header. The file's
  // size is known, so everything is appended within one reservation, each byte written once.
  const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * 4;
  const std::size_t rawSize = (rowBytes + 1) * static_cast<std::size_t>(image.height());
  const std::size_t blocks = std::max<std::size_t>(1, (rawSize + kMaxStoredBlock - 1) / kMaxStoredBlock);
  const std::size_t zSize = 2 + blocks * 5 + rawSize + 4;
  constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> out(kSignature, kSignature + 8);
  out.reserve(8 + (12 + 13) + (12 + zSize) + 12);
  const std::size_t header = OpenChunk(out, "IHDR");
  AppendU32(out, static_cast<std::uint32_t>(image.width()));
  AppendU32(out, static_cast<std::uint32_t>(image.height()));
  // 8 bits per channel, RGBA, deflate, adaptive filters, no interlace.
  constexpr std::uint8_t kFields[5] = {8, 6, 0, 0, 0};
  out.insert(out.end(), kFields, kFields + 5);
  CloseChunk(out, header);

  const std::size_t data = OpenChunk(out, "IDAT");
  out.push_back(0x78);
  out.push_back(0x01);
  std::size_t blockLeft = 0;  // bytes still to come in the open block
  std::size_t rawLeft = rawSize;
  // Appends `length` bytes of the raw stream, opening a block wherever the last one is full.
  const auto put = [&](const std::uint8_t* from, std::size_t length) {
    while (length > 0) {
      if (blockLeft == 0) {
        blockLeft = std::min(kMaxStoredBlock, rawLeft);
        const std::uint8_t blockHeader[5] = {
            static_cast<std::uint8_t>(blockLeft == rawLeft ? 1 : 0),  // the last block says so
            static_cast<std::uint8_t>(blockLeft & 0xFFu), static_cast<std::uint8_t>(blockLeft >> 8),
            static_cast<std::uint8_t>(~blockLeft & 0xFFu), static_cast<std::uint8_t>((~blockLeft >> 8) & 0xFFu)};
        out.insert(out.end(), blockHeader, blockHeader + 5);
      }
      const std::size_t n = std::min(length, blockLeft);
      out.insert(out.end(), from, from + n);
      from += n;
      length -= n;
      blockLeft -= n;
      rawLeft -= n;
    }
  };
  RunningAdler adler;
  constexpr std::uint8_t kNoFilter = 0;
  for (int y = 0; y < image.height(); ++y) {
    put(&kNoFilter, 1);
    adler.Add(&kNoFilter, 1);
    if (rowBytes > 0) {
      const std::uint8_t* row = image.pixel(0, y);
      put(row, rowBytes);
      adler.Add(row, rowBytes);
    }
  }
  if (rawSize == 0) {
    // One empty last block.
    constexpr std::uint8_t kEmpty[5] = {1, 0, 0, 0xFF, 0xFF};
    out.insert(out.end(), kEmpty, kEmpty + 5);
  }
  AppendU32(out, adler.value());
  CloseChunk(out, data);
  CloseChunk(out, OpenChunk(out, "IEND"));
  return out;
}

bool PngWriter::Write(const Bitmap& image, const std::filesystem::path& path, std::string* error) {
  if (image.empty()) {
    if (error != nullptr) {
      *error = "the picture is empty";
    }
    return false;
  }
  const std::vector<std::uint8_t> bytes = Encode(image);
  // A picture is never the only copy of anything: it is written whole and renamed into place, without
  // waiting for the disk (some 10 ms for a 1280 x 720 frame).
  return AtomicFile::Write(path, bytes, error, AtomicFile::Flush::RenameOnly);
}

}  // namespace engine
