/*
 * Serialises a CharaRecord in both directions from one field list. WriteChara and ReadChara wrap
 * the ByteWriter or ByteReader in FieldWriter or FieldReader and run VisitChara. VisitChara is a
 * template, so it takes a const record when writing and a mutable one when reading.
 */
#include "core/chara_record.h"

#include "core/binary_io.h"

namespace qz {

// Both directions list the fields in the same order through one template, so
// the reader and the writer cannot drift apart.
template <class Io, class Record>
static void VisitChara(Io& io, Record& c) {
  // Each call's width must match the field's declared type. Changing a type here or in the struct
  // changes the stored layout.
  io.I32(c.Id);
  io.I32(c.Level);
  io.I16s(c.NameCode);
  // A text field adds a 2-byte length plus its CP932 bytes, so the stored size grows beyond the
  // empty-string size by the length of both names.
  io.Text(c.Name);
  io.I16s(c.Name2Code);
  io.Text(c.Name2);
  io.I16(c.Race);
  io.I32(c.Class);
  io.I16(c.Sex);
  io.I16(c.Alignment);
  io.I16(c.Age);
  io.I16(c.BirthdayDays);
  io.I32(c.Status);
  io.I16(c.PartyNo);
  io.I16(c.PartyPos);
  io.I16(c.LocLevel);
  io.I16(c.LocX);
  io.I16(c.LocY);
  io.F32(c.Gold);
  io.F32(c.Exp);
  io.I16s(c.GroupDice);
  io.I32s(c.HpDice);
  io.I32s(c.DamageDice);
  io.F32(c.Marks);
  io.I32(c.BaseAC);
  io.I32(c.AC);
  io.I32(c.Deaths);
  io.I32(c.HP);
  io.I32(c.MaxHP);
  io.I16(c.Str);
  io.I16(c.IQ);
  io.I16(c.Piety);
  io.I16(c.Vitality);
  io.I16(c.Agility);
  io.I16(c.Luck);
  io.I16(c.Dispellable);
  io.I16(c.ReachAll);
  io.I16(c.Attacks);
  io.I16(c.Regen);
  io.I16(c.Reserved266);
  io.I16s(c.Action);
  io.I16s(c.OnHit);
  io.I16(c.Reserved346);
  io.I16s(c.Resist);
  io.I16s(c.Reserved416);
  io.F32s(c.Multiplier);
  io.I16(c.Reserved556);
  io.I16(c.BareHanded);
  io.I16s(c.Items);
  io.I16s(c.ItemFlags);
  io.I16s(c.ItemCount);
  io.I16s(c.SpellKnown);
  io.I16s(c.SpellLeft);
  io.I16s(c.SpellMax);
  io.I32(c.IgnoreTypes);
  io.F32(c.Reserved1062);
  io.I32(c.Reserved1066);
  io.I32(c.Crits);
  io.I32(c.Flags);
  io.F32(c.Walk);
  io.I16(c.Initiative);
  io.I16(c.Command);
  io.I16(c.Target);
  io.I16s(c.Reserved1088);
  io.I16(c.SpellChosen);
  io.I16(c.Reserved1094);
  io.I16(c.Reserved1096);
  io.I16(c.BreathUses);
  io.I16s(c.Skills);
}

void WriteChara(ByteWriter& out, const CharaRecord& c) {
  FieldWriter w{out};
  VisitChara(w, c);
}

void ReadChara(ByteReader& in, CharaRecord& c) {
  FieldReader r{in};
  // Short input does not stop the visit midway. Every field after the end reads back as zero or
  // empty, and the caller sees this through in.failed() afterwards.
  VisitChara(r, c);
}

}  // namespace qz
