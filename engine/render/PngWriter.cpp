// PNG encoding with stored deflate blocks, streamed to the file as it is encoded.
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

namespace {

// Folds bytes into a running CRC-32 (kept inverted, as the algorithm runs: start at 0xFFFFFFFF and
// invert at the end).
std::uint32_t CrcUpdate(std::uint32_t crc, const std::uint8_t* p, std::size_t n) {
  const CrcTables& t = Tables();
  for (; n >= 8; n -= 8, p += 8) {
    const std::uint32_t low = crc ^ (std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
                                     std::uint32_t{p[3]} << 24);
    crc = t[7][low & 0xFFu] ^ t[6][(low >> 8) & 0xFFu] ^ t[5][(low >> 16) & 0xFFu] ^ t[4][low >> 24] ^
          t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
  }
  for (; n > 0; --n, ++p) {
    crc = t[0][(crc ^ *p) & 0xFFu] ^ (crc >> 8);
  }
  return crc;
}

// The file's bytes in order, gathered into pieces of some 256 KB for the sink, with each chunk's CRC
// kept as its bytes go by.
class PngStream {
 public:
  explicit PngStream(const AtomicFile::Sink& sink) : sink_(sink) { buffer_.reserve(kPiece); }

  // Bytes outside any chunk's CRC: the signature, a chunk's length and its CRC.
  void Raw(const std::uint8_t* bytes, std::size_t length) {
    while (length > 0 && ok_) {
      const std::size_t n = std::min(length, kPiece - buffer_.size());
      buffer_.insert(buffer_.end(), bytes, bytes + n);
      bytes += n;
      length -= n;
      if (buffer_.size() == kPiece) {
        Flush();
      }
    }
  }
  // A chunk's type and data.
  void Bytes(const std::uint8_t* bytes, std::size_t length) {
    crc_ = CrcUpdate(crc_, bytes, length);
    Raw(bytes, length);
  }
  void U32(std::uint32_t v) {
    std::uint8_t bytes[4];
    PutU32(bytes, v);
    Bytes(bytes, 4);
  }
  void BeginChunk(const char (&type)[5], std::size_t length) {
    std::uint8_t bytes[4];
    PutU32(bytes, static_cast<std::uint32_t>(length));
    Raw(bytes, 4);
    crc_ = 0xFFFFFFFFu;
    Bytes(reinterpret_cast<const std::uint8_t*>(type), 4);
  }
  void EndChunk() {
    std::uint8_t bytes[4];
    PutU32(bytes, crc_ ^ 0xFFFFFFFFu);
    Raw(bytes, 4);
  }
  // Hands over what is left; false when the sink refused a piece.
  bool Finish() {
    Flush();
    return ok_;
  }

 private:
  static constexpr std::size_t kPiece = 256 * 1024;
  void Flush() {
    if (!buffer_.empty() && ok_) {
      ok_ = sink_(buffer_);
    }
    buffer_.clear();
  }

  const AtomicFile::Sink& sink_;
  std::vector<std::uint8_t> buffer_;
  std::uint32_t crc_ = 0xFFFFFFFFu;
  bool ok_ = true;
};

// The whole file through `sink`: each scanline is its filter type (0, none) and the row, cut into stored
// deflate blocks of at most 65535 bytes, each behind its 5-byte header.
bool EncodeTo(const Bitmap& image, const AtomicFile::Sink& sink) {
  const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * 4;
  const std::size_t rawSize = (rowBytes + 1) * static_cast<std::size_t>(image.height());
  const std::size_t blocks = std::max<std::size_t>(1, (rawSize + kMaxStoredBlock - 1) / kMaxStoredBlock);
  PngStream out(sink);
  constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  out.Raw(kSignature, 8);
  out.BeginChunk("IHDR", 13);
  out.U32(static_cast<std::uint32_t>(image.width()));
  out.U32(static_cast<std::uint32_t>(image.height()));
  // 8 bits per channel, RGBA, deflate, adaptive filters, no interlace.
  constexpr std::uint8_t kFields[5] = {8, 6, 0, 0, 0};
  out.Bytes(kFields, 5);
  out.EndChunk();

  out.BeginChunk("IDAT", 2 + blocks * 5 + rawSize + 4);
  constexpr std::uint8_t kZlibHeader[2] = {0x78, 0x01};
  out.Bytes(kZlibHeader, 2);
  std::size_t blockLeft = 0;  // bytes still to come in the open block
  std::size_t rawLeft = rawSize;
  // Puts `length` bytes of the raw stream, opening a block wherever the last one is full.
  const auto put = [&](const std::uint8_t* from, std::size_t length) {
    while (length > 0) {
      if (blockLeft == 0) {
        blockLeft = std::min(kMaxStoredBlock, rawLeft);
        const std::uint8_t blockHeader[5] = {
            static_cast<std::uint8_t>(blockLeft == rawLeft ? 1 : 0),  // the last block says so
            static_cast<std::uint8_t>(blockLeft & 0xFFu), static_cast<std::uint8_t>(blockLeft >> 8),
            static_cast<std::uint8_t>(~blockLeft & 0xFFu), static_cast<std::uint8_t>((~blockLeft >> 8) & 0xFFu)};
        out.Bytes(blockHeader, 5);
      }
      const std::size_t n = std::min(length, blockLeft);
      out.Bytes(from, n);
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
    out.Bytes(kEmpty, 5);
  }
  out.U32(adler.value());
  out.EndChunk();
  out.BeginChunk("IEND", 0);
  out.EndChunk();
  return out.Finish();
}

}  // namespace

std::uint32_t PngWriter::Crc32(std::span<const std::uint8_t> bytes) {
  return CrcUpdate(0xFFFFFFFFu, bytes.data(), bytes.size()) ^ 0xFFFFFFFFu;
}

std::uint32_t PngWriter::Adler32(std::span<const std::uint8_t> bytes) {
  RunningAdler adler;
  adler.Add(bytes.data(), bytes.size());
  return adler.value();
}

std::vector<std::uint8_t> PngWriter::Encode(const Bitmap& image) {
  std::vector<std::uint8_t> out;
  EncodeTo(image, [&out](std::span<const std::uint8_t> piece) {
    out.insert(out.end(), piece.begin(), piece.end());
    return true;
  });
  return out;
}

bool PngWriter::Write(const Bitmap& image, const std::filesystem::path& path, std::string* error) {
  if (image.empty()) {
    if (error != nullptr) {
      *error = "the picture is empty";
    }
    return false;
  }
  // The file goes out piece by piece as it is encoded, never held whole beside the picture. A picture is
  // never the only copy of anything: it is renamed into place without waiting for the disk (some 10 ms
  // for a 1280 x 720 frame).
  return AtomicFile::WriteStreamed(
      path, [&image](const AtomicFile::Sink& sink) { return EncodeTo(image, sink); }, error,
      AtomicFile::Flush::RenameOnly);
}

}  // namespace engine
