/*
 * Each record kind has one field visitor, used by its writer through FieldWriter and by its reader
 * through FieldReader. The field order on disk is therefore written once, and reading and writing
 * cannot drift apart.
 */
#include "core/content_records.h"

#include "core/binary_io.h"

namespace qz {

template <class Io, class R>
static void VisitSpell(Io& io, R& r) {
  io.I16s(r.Head);
  io.Text(r.Name);
  io.I16s(r.Tail);
}

template <class Io, class R>
static void VisitTrap(Io& io, R& r) {
  // On disk the three values come first, then Name1, then Name.
  io.I16s(r.Values);
  io.Text(r.Name1);
  io.Text(r.Name);
}

template <class Io, class R>
static void VisitWares(Io& io, R& r) {
  io.I16s(r.Values);
}

template <class Io, class R>
static void VisitSkill(Io& io, R& r) {
  io.I16(r.Value);
  io.Text(r.Name);
  // The 68-byte Data block is copied whole; it holds the 17 four-byte class columns.
  io.Block(r.Data);
}

void WriteSpell(ByteWriter& out, const SpellRecord& r) {
  FieldWriter w{out};
  VisitSpell(w, r);
}

void ReadSpell(ByteReader& in, SpellRecord& r) {
  FieldReader rd{in};
  VisitSpell(rd, r);
}

void WriteTrap(ByteWriter& out, const TrapRecord& r) {
  FieldWriter w{out};
  VisitTrap(w, r);
}

void ReadTrap(ByteReader& in, TrapRecord& r) {
  FieldReader rd{in};
  VisitTrap(rd, r);
}

void WriteWares(ByteWriter& out, const WaresRecord& r) {
  FieldWriter w{out};
  VisitWares(w, r);
}

void ReadWares(ByteReader& in, WaresRecord& r) {
  FieldReader rd{in};
  VisitWares(rd, r);
}

void WriteSkill(ByteWriter& out, const SkillRecord& r) {
  FieldWriter w{out};
  VisitSkill(w, r);
}

void ReadSkill(ByteReader& in, SkillRecord& r) {
  FieldReader rd{in};
  VisitSkill(rd, r);
}

}  // namespace qz
