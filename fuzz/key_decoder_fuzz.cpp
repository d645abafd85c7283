// Feeds any mix of bytes, recognised keys and ends of input bursts to the key
// decoder: terminal input is outside input, like the files. The decoder must never crash
// or read out of bounds, must hold nothing back once a burst has ended, and must give
// every key it decoded in a bounded number of takes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "console/key_decoder.h"

namespace {

using zelvorn::KeyDecoder;
using zelvorn::NamedKey;

constexpr int kNamedKeys = static_cast<int>(NamedKey::kF12) + 1;

// Reads the input one byte at a time; past its end every byte is zero.
class Bytes {
 public:
  Bytes(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Done() const { return at_ >= size_; }
  uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

void Drain(KeyDecoder& decoder) {
  // Each fed item gives a few codes at most; more than this many is a runaway.
  for (int taken = 0; decoder.Take(); ++taken) {
    if (taken > 1 << 20) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  KeyDecoder decoder((in.Next() & 1) != 0);
  while (!in.Done()) {
    const uint8_t op = in.Next();
    switch (op % 8) {
      case 0:
        // A run of bytes of any value: UTF-8, half of it, or none at all.
        for (int i = in.Next() % 5; i > 0; --i) decoder.FeedByte(in.Next());
        break;
      case 1:
        decoder.Feed(static_cast<NamedKey>(in.Next() % kNamedKeys));
        break;
      case 2:
        decoder.EndOfBurst();
        if (decoder.Holding()) std::abort();
        break;
      case 3:
        Drain(decoder);
        break;
      default:
        // Mostly the bytes of escape sequences, as a terminal sends them.
        decoder.FeedByte(op >> 3 == 0 ? 0x1b : in.Next());
        break;
    }
  }
  decoder.EndOfBurst();
  if (decoder.Holding()) std::abort();
  Drain(decoder);
  return 0;
}
