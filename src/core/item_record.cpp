/*
 * Stores an item's data block with bounds-checked raw access and reads or writes a whole item
 * record. ReadAt and WriteAt copy a value in or out of Data at a byte position and ignore
 * positions that fall outside. VisitItem lists the record's fields once in stored order, and both
 * WriteItem and ReadItem use it, so reading and writing keep the same layout.
 */
#include "core/item_record.h"

#include <cstring>

#include "core/binary_io.h"

namespace qz {

template <class T>
static T ReadAt(const std::array<uint8_t, kItemDataSize>& data, int at) {
  T v{};
  // Both ends must lie inside the block: an int32 at 300 fits, while one at 302 ends at 306, past
  // 304, and reads 0.
  if (at >= 0 && at + static_cast<int>(sizeof(T)) <= kItemDataSize) {
    // memcpy needs no alignment at the position and takes the bytes in the machine's own order.
    std::memcpy(&v, data.data() + at, sizeof(T));
  }
  return v;
}

template <class T>
static void WriteAt(std::array<uint8_t, kItemDataSize>& data, int at, T v) {
  if (at >= 0 && at + static_cast<int>(sizeof(T)) <= kItemDataSize) {
    std::memcpy(data.data() + at, &v, sizeof(T));
  }
}

int16_t ItemRecord::I16(int at) const { return ReadAt<int16_t>(Data, at); }
int32_t ItemRecord::I32(int at) const { return ReadAt<int32_t>(Data, at); }
void ItemRecord::SetI16(int at, int16_t v) { WriteAt(Data, at, v); }
void ItemRecord::SetI32(int at, int32_t v) { WriteAt(Data, at, v); }

// Io is the FieldWriter or FieldReader, and Record is const only when writing. The order of the
// calls is the stored order.
template <class Io, class Record>
static void VisitItem(Io& io, Record& item) {
  io.I16(item.ItemNo);
  io.I16(item.ChestLevel);
  io.I16s(item.NameCode);
  io.Text(item.Name);
  io.I16s(item.UnidentifiedNameCode);
  io.Text(item.UnidentifiedName);
  io.Block(item.Data);
}

void WriteItem(ByteWriter& out, const ItemRecord& item) {
  FieldWriter w{out};
  VisitItem(w, item);
}

void ReadItem(ByteReader& in, ItemRecord& item) {
  FieldReader r{in};
  VisitItem(r, item);
}

}  // namespace qz
