// Streams with one fault each: every one is refused with FormatError and a
// message that names the fault.
#include <gtest/gtest.h>

#include <functional>

#include "platform/nrbf/encoder.h"
#include "platform/nrbf/reader.h"
#include "platform/nrbf/schema_testing.h"

namespace engine::nrbf {
namespace {

using testing::PersonDecl;
using testing::PersonValues;

// The library id shared by the streams below. Object ids are counted apart from it, so an object
// with id 2, as in LinkChain, does not clash.
constexpr std::int32_t L = 2;

// Header, library 2, then the Person record with id 1 whose member values
// `values` writes.
Encoder PersonStream(const std::vector<MemberDecl>& decl, const std::function<void(Encoder&)>& values,
                     std::string_view className = "Demo.Person") {
  // No end record is added here. A case that must be read to its end writes one in `values` or
  // afterwards; the others stop at the fault.
  Encoder e;
  e.Header(1).Library(L, "DemoGame");
  e.ClassWithMembersAndTypes(1, className, decl, L);
  values(e);
  return e;
}

// Holds the Person as object 1 and its name string as object 3, ids that later cases reuse or
// point at. The stream is left open so that a case can append records before or instead of the
// end.
Encoder ValidPerson() {
  return PersonStream(PersonDecl(), [](Encoder& e) { PersonValues(e, 3, "x", 1); });
}

// Works on its own copy of the list; i must be a valid index.
std::vector<MemberDecl> Without(std::vector<MemberDecl> d, std::size_t i) {
  d.erase(d.begin() + static_cast<std::ptrdiff_t>(i));
  return d;
}

// One stream, the text its error must contain, and the root class and limits to read it with. The
// last two have defaults, so most cases leave them out.
struct FaultCase {
  const char* label;
  // A function rather than bytes, so that the stream is built inside the running test and not
  // while the table is initialized.
  std::function<std::vector<std::uint8_t>()> stream;
  std::string message;
  std::string root = "Demo.Person";
  ReadLimits limits = {};
};

class Faults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(Faults, AreRefused) {
  Schema schema = testing::MakeDemoSchema();
  auto bytes = GetParam().stream();
  try {
    // An exception other than FormatError is not caught here, so it fails the test too.
    Read(bytes, schema, GetParam().root, GetParam().limits);
    FAIL() << "read a faulty stream";
  } catch (const FormatError& e) {
    // Searches for a part of the message, because the reader puts the offset in front of it.
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// The declaration with entry i replaced; 0 is Name, 1 is Age and 3 is OnRenamed.
std::vector<MemberDecl> PersonWith(std::size_t i, MemberDecl m) {
  auto d = PersonDecl();
  d[i] = std::move(m);
  return d;
}

// Builds depth + 1 links, each lying inline in the Next of the one before. The root is read at
// depth 0 and the last link at depth `depth`; the null ends the chain.
std::vector<std::uint8_t> LinkChain(int depth) {
  Encoder e;
  std::vector<MemberDecl> link = {{"Next", BinaryType::Class, {}, "Demo.Link", L}};
  e.Header(1).Library(L, "DemoGame").ClassWithMembersAndTypes(1, "Demo.Link", link, L);
  // Refers to the layout of record 1 while that record is still open, which works only because the
  // reader stores a layout before reading the values.
  for (int i = 0; i < depth; ++i) e.ClassWithId(2 + i, 1);
  e.Null().End();
  return e.Take();
}

// The valid person stream plus one top-level array record before the end.
std::vector<std::uint8_t> PersonAndArray(std::int32_t length, const std::function<void(Encoder&)>& elements) {
  // The Person does not refer to array 9, so a case that expects a fault in its elements also
  // shows that objects out of the root's reach are checked.
  Encoder e = ValidPerson();
  e.Array(9, length, BinaryType::Class, "Demo.Slot", L);
  elements(e);
  return e.End().Take();
}

// Faults met while reading throw on the spot, so many of these streams simply stop there. Faults
// found after the last record, such as a dangling reference, a wrong value or a wrong root, need a
// complete stream, or the missing end would be reported instead.
const FaultCase kFaults[] = {
    {"UnknownClass",
     [] {
       return PersonStream(
                  PersonDecl(), [](Encoder& e) { PersonValues(e, 3, "x", 1).End(); }, "Demo.Nobody")
           .Take();
     },
     "unknown class Demo.Nobody"},
    {"MalformedClassName",
     [] {
       // The name fails to parse, so it is refused before any lookup in the schema.
       return PersonStream(
                  PersonDecl(), [](Encoder& e) { PersonValues(e, 3, "x", 1).End(); }, "Demo.Person[[")
           .Take();
     },
     "malformed type name"},
    {"MemberRenamed",
     [] {
       // Only the name differs; the type is still a string, so the name comparison alone must
       // catch it.
       return PersonStream(PersonWith(0, {"Nom", BinaryType::String, {}, {}, 0}),
                           [](Encoder& e) { PersonValues(e, 3, "x", 1).End(); })
           .Take();
     },
     "member layout of Demo.Person differs"},
    {"MemberMissing",
     [] {
       // The values fit the three members declared, which leaves the count as the only fault.
       return PersonStream(
                  Without(PersonDecl(), 2),
                  [](Encoder& e) { e.String(3, "x").Primitive(PrimitiveType::Int64, std::int64_t{1}).Null().End(); })
           .Take();
     },
     "has 3 members, expected 4"},
    {"MemberOfAnotherPrimitiveType",
     [] {
       // The value is written as 32 bits to match the declaration, so the stream agrees with
       // itself and differs only from the schema.
       return PersonStream(PersonWith(1, {"Age", BinaryType::Primitive, PrimitiveType::Int32, {}, 0}),
                           [](Encoder& e) { e.String(3, "x").I32(1).U8(0).Null().End(); })
           .Take();
     },
     "type of member Age of Demo.Person differs"},
    {"MemberOfAnotherKind",
     [] {
       // Object is not among the kinds the layout check handles, so it falls to the default branch
       // and is refused.
       return PersonStream(PersonWith(0, {"Name", BinaryType::Object, {}, {}, 0}),
                           [](Encoder& e) { PersonValues(e, 3, "x", 1).End(); })
           .Take();
     },
     "type of member Name"},
    {"MemberOfAnotherClass",
     [] {
       // A SystemClass entry has a name but no library id, so this case also takes the path that
       // skips the library check.
       return PersonStream(PersonWith(3, {"OnRenamed", BinaryType::SystemClass, {}, "System.Func", 0}),
                           [](Encoder& e) { PersonValues(e, 3, "x", 1).End(); })
           .Take();
     },
     "type of member OnRenamed"},
    {"UnsupportedPrimitive",
     [] {
       // Refused while the layout is compared, before any value of this type would be read.
       return PersonStream(PersonWith(1, {"Age", BinaryType::Primitive, PrimitiveType::Decimal, {}, 0}),
                           [](Encoder& e) { PersonValues(e, 3, "x", 1).End(); })
           .Take();
     },
     "type of member Age"},
    {"NegativeMemberCount",
     [] {
       // Written field by field because the count has to disagree with the members. Nothing
       // follows it, since the count is refused before the first member name is read.
       Encoder e;
       e.Header(1).Library(L, "DemoGame").U8(5).I32(1).LengthPrefixed("Demo.Person").I32(-1);
       return e.Take();
     },
     "member count -1 out of range"},
    {"StringBeyondTheBytesLeft",
     [] { return PersonStream(PersonDecl(), [](Encoder& e) { e.U8(6).I32(3).U8(0xE8).U8(0x07).U8('x'); }).Take(); },
     "string length 1000 beyond the bytes left"},
    {"StringAboveTheLimit",
     [] { return PersonStream(PersonDecl(), [](Encoder& e) { PersonValues(e, 3, "abcdefgh", 1).End(); }).Take(); },
     "string length 8 beyond the limit", "Demo.Person", ReadLimits{.maxStringBytes = 4}},
    {"StringLengthOfSixBytes",
     [] {
       // The fifth byte still has its continuation bit set, which is refused at once; the sixth is
       // not read.
       return PersonStream(PersonDecl(),
                           [](Encoder& e) { e.U8(6).I32(3).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x01); })
           .Take();
     },
     "more than five bytes"},
    {"StringLengthAbove2To31",
     [] {
       // Four bytes of FF fill bits 0 to 27. The last, 0F, would set bits 28 to 31, one more than
       // a length may use, so it exceeds the 0x07 allowed there.
       return PersonStream(PersonDecl(),
                           [](Encoder& e) { e.U8(6).I32(3).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x0F); })
           .Take();
     },
     "beyond 2^31 - 1"},
    {"StringNotUtf8",
     [] { return PersonStream(PersonDecl(), [](Encoder& e) { PersonValues(e, 3, "\xC3\x28", 1).End(); }).Take(); },
     "not valid UTF-8"},
    {"ArrayAboveTheLimit", [] { return PersonAndArray(70000, [](Encoder& e) { e.Nulls(70000); }); },
     "array length 70000 out of range"},
    {"NegativeArrayLength", [] { return PersonAndArray(-1, [](Encoder&) {}); }, "array length -1 out of range"},
    {"TooManyArrayElements", [] { return PersonAndArray(60, [](Encoder& e) { e.Nulls(60); }); },
     "too many array elements", "Demo.Person", ReadLimits{.maxArrayElements = 50}},
    {"NullsPastTheArrayEnd", [] { return PersonAndArray(3, [](Encoder& e) { e.Null().Nulls(3); }); },
     "a run of nulls past the end"},
    {"EmptyRunOfNulls", [] { return PersonAndArray(3, [](Encoder& e) { e.U8(13).U8(0).Nulls(3); }); },
     "empty run of nulls"},
    {"NegativeRunOfNulls", [] { return PersonAndArray(3, [](Encoder& e) { e.U8(14).I32(-5); }); },
     "negative run of nulls"},
    {"ArrayOfTwoDimensions",
     [] {
       Encoder e = ValidPerson();
       // The shape byte 2 is refused before the rank after it is looked at.
       e.U8(7).I32(9).U8(2).I32(2).I32(1).I32(1);
       return e.Take();
     },
     "only one-dimensional arrays"},
    {"ArrayOfRankTwo",
     [] {
       Encoder e = ValidPerson();
       // Here the shape is the accepted one, so the rank check has to refuse the record.
       e.U8(7).I32(9).U8(0).I32(2).I32(1).I32(1);
       return e.Take();
     },
     "array rank 2"},
    {"ArrayOfPrimitives",
     [] {
       Encoder e = ValidPerson();
       // The element type byte 0 is refused before the byte after it is read.
       e.U8(7).I32(9).U8(0).I32(1).I32(1).U8(0).U8(8);
       return e.Take();
     },
     "only arrays of class instances"},
    {"ArrayOfAnUnknownClass",
     [] {
       Encoder e = ValidPerson();
       e.Array(9, 1, BinaryType::Class, "Demo.Nothing", L).Null().End();
       return e.Take();
     },
     "unknown array element class"},
    {"ArrayElementOfTheWrongClass", [] { return PersonAndArray(1, [](Encoder& e) { e.Reference(1); }); },
     "array is not a Demo.Slot"},
    {"RunOfNullsInAClassRecord", [] { return PersonStream(PersonDecl(), [](Encoder& e) { e.U8(13).U8(2); }).Take(); },
     "a run of nulls outside an array"},
    {"DanglingReference",
     [] {
       return PersonStream(PersonDecl(),
                           [](Encoder& e) {
                             // The rest of the record is valid and the stream complete, because a
                             // missing target shows only when references are filled in after the
                             // end record.
                             e.Reference(42).Primitive(PrimitiveType::Int64, std::int64_t{1}).U8(0).Null().End();
                           })
           .Take();
     },
     "reference to missing object 42"},
    {"DuplicateObjectId",
     [] { return PersonStream(PersonDecl(), [](Encoder& e) { PersonValues(e, 1, "x", 1).End(); }).Take(); },
     "object id 1 used twice"},
    {"ObjectIdZero",
     [] { return PersonStream(PersonDecl(), [](Encoder& e) { PersonValues(e, 0, "x", 1).End(); }).Take(); },
     "object id 0"},
    {"DuplicateLibraryId",
     [] {
       Encoder e;
       // The names differ on purpose: the id alone decides what counts as a duplicate.
       e.Header(1).Library(L, "A").Library(L, "B");
       return e.Take();
     },
     "library id 2 defined twice"},
    {"UnknownLibraryId",
     [] {
       Encoder e;
       // The 7 goes into the last field of the class record, so the whole layout has matched
       // before it is refused.
       e.Header(1).Library(L, "DemoGame").ClassWithMembersAndTypes(1, "Demo.Person", PersonDecl(), 7);
       PersonValues(e, 3, "x", 1).End();
       return e.Take();
     },
     "unknown library id 7"},
    {"ClassWithIdOfNoLayout",
     [] {
       Encoder e = ValidPerson();
       e.ClassWithId(5, 77);
       return e.Take();
     },
     "no class record with id 77"},
    {"ClassWithIdOfAString",
     [] {
       Encoder e = ValidPerson();
       // Object 3 exists but is a string. Being a known object is not enough; the id must belong
       // to a record that spelled out a class.
       e.ClassWithId(5, 3);
       return e.Take();
     },
     "no class record with id 3"},
    {"RequiredMemberNull",
     [] {
       return PersonStream(
                  PersonDecl(),
                  [](Encoder& e) { e.Null().Primitive(PrimitiveType::Int64, std::int64_t{1}).U8(0).Null().End(); })
           .Take();
     },
     "member Name of Demo.Person is null but required"},
    {"AlwaysNullMemberSet",
     [] {
       return PersonStream(PersonDecl(),
                           [](Encoder& e) {
                             // The target exists and the reference resolves, so only the rule that
                             // this member stays null is broken.
                             e.String(3, "x").Primitive(PrimitiveType::Int64, std::int64_t{1}).U8(0).Reference(1).End();
                           })
           .Take();
     },
     "member OnRenamed of Demo.Person must be null"},
    {"StringMemberHoldingAnObject",
     [] {
       return PersonStream(PersonDecl(),
                           [](Encoder& e) {
                             // The Person refers to itself, which also makes a loop; the message
                             // expected is the one about the member's kind.
                             e.Reference(1).Primitive(PrimitiveType::Int64, std::int64_t{1}).U8(0).Null().End();
                           })
           .Take();
     },
     "member Name of Demo.Person is not a string"},
    {"ClassMemberHoldingAnotherClass",
     [] {
       Encoder e;
       std::vector<MemberDecl> link = {{"Next", BinaryType::Class, {}, "Demo.Link", L}};
       // Points forward to object 5, defined by the next record, so the reference must resolve
       // before its class can be found wrong.
       e.Header(1).Library(L, "DemoGame").ClassWithMembersAndTypes(1, "Demo.Link", link, L).Reference(5);
       e.ClassWithMembersAndTypes(5, "Demo.Person", PersonDecl(), L);
       PersonValues(e, 3, "x", 1).End();
       return e.Take();
     },
     "member Next of Demo.Link is not a Demo.Link", "Demo.Link"},
    {"ClassMemberHoldingAString",
     [] {
       Encoder e;
       std::vector<MemberDecl> link = {{"Next", BinaryType::Class, {}, "Demo.Link", L}};
       e.Header(1).Library(L, "DemoGame").ClassWithMembersAndTypes(1, "Demo.Link", link, L).String(2, "s").End();
       return e.Take();
     },
     "member Next of Demo.Link is not a Demo.Link", "Demo.Link"},
    {"Cycle",
     [] {
       Encoder e;
       std::vector<MemberDecl> link = {{"Next", BinaryType::Class, {}, "Demo.Link", L}};
       // The shortest loop: a link whose Next is itself. Its class is right, so nothing but the
       // loop is at fault.
       e.Header(1).Library(L, "DemoGame").ClassWithMembersAndTypes(1, "Demo.Link", link, L).Reference(1).End();
       return e.Take();
     },
     "cycle", "Demo.Link"},
    {"NestedTooDeep", [] { return LinkChain(100); }, "nested too deep", "Demo.Link"},
    {"BooleanOfTwo",
     [] {
       return PersonStream(PersonDecl(),
                           [](Encoder& e) {
                             // The byte 2 stands where the boolean is read, which takes only 0 or
                             // 1.
                             e.String(3, "x").Primitive(PrimitiveType::Int64, std::int64_t{1}).U8(2).Null().End();
                           })
           .Take();
     },
     "boolean value 2"},
    {"RootOfAnotherClass", [] { return ValidPerson().End().Take(); }, "the root is not a Demo.Link", "Demo.Link"},
    {"RootMissing",
     [] {
       Encoder e = ValidPerson();
       auto bytes = e.End().Take();
       // Byte 0 is the record kind and bytes 1 to 4 are the root id, low byte first, so this turns
       // root 1 into 99.
       bytes[1] = 99;
       return bytes;
     },
     "root object 99 is missing"},
    {"RootIsAString",
     [] {
       Encoder e = ValidPerson();
       auto bytes = e.End().Take();
       // Object 3 is the name string: the root is found, but it has no class to compare.
       bytes[1] = 3;
       return bytes;
     },
     "the root is not a Demo.Person"},
    {"NoHeader",
     [] {
       // The first byte is the kind of a class record, not of a header, and is refused before the
       // other two are read.
       return std::vector<std::uint8_t>{5, 0, 0};
     },
     "does not start with a header"},
    {"OtherVersion",
     [] {
       auto bytes = ValidPerson().End().Take();
       // The kind takes byte 0, the root id bytes 1 to 4 and the header id bytes 5 to 8, so byte 9
       // is the low byte of the major version.
       bytes[9] = 2;
       return bytes;
     },
     "unsupported format version 2.0"},
    {"NoEndRecord", [] { return ValidPerson().Take(); }, "unexpected end of stream"},
    {"BytesAfterTheEnd", [] { return ValidPerson().End().U8(0).Take(); }, "bytes after the end record"},
    {"UnsupportedRecordKind", [] { return ValidPerson().U8(8).U8(8).I32(1).End().Take(); },
     "record kind 8 out of place"},
    {"ReferenceAtTheTopLevel", [] { return ValidPerson().Reference(1).End().Take(); }, "record kind 9 out of place"},
    {"EndInsideAClassRecord", [] { return PersonStream(PersonDecl(), [](Encoder& e) { e.End(); }).Take(); },
     "record kind 11 out of place"},
    {"StreamAboveTheLimit", [] { return ValidPerson().End().Take(); }, "stream larger than", "Demo.Person",
     ReadLimits{.maxStreamBytes = 20}},
};

// The label becomes part of the test name, so labels must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Streams, Faults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.label); });

// Shows that the base streams are readable, so a refusal above comes from the planted fault and
// not from the helpers.
TEST(Reader, AcceptsTheValidBaseOfTheFaultCases) {
  Schema schema = testing::MakeDemoSchema();
  EXPECT_NO_THROW(Read(ValidPerson().End().Take(), schema, "Demo.Person"));
  // One null and a run of two fill the three slots exactly, the largest run that fits;
  // NullsPastTheArrayEnd has one more than that.
  EXPECT_NO_THROW(Read(PersonAndArray(3, [](Encoder& e) { e.Null().Nulls(2); }), schema, "Demo.Person"));
  // The last link lies at depth 60, within the default limit of 64.
  EXPECT_NO_THROW(Read(LinkChain(60), schema, "Demo.Link"));
}

TEST(Utf8, TellsWellFormedFromMalformed) {
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8("plain"));
  // Sequences of two, three and four bytes, one of each.
  EXPECT_TRUE(IsValidUtf8("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"));
  // In order: a continuation byte without a lead, a slash in overlong forms of two and of three
  // bytes, the surrogate U+D800, the value 0x110000 just above the range, a sequence cut off after
  // its lead, and a lead byte for five bytes.
  for (const char* bad :
       {"\x80", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC3", "\xF8\x88\x80\x80\x80"})
    EXPECT_FALSE(IsValidUtf8(bad)) << bad;
}

}  // namespace
}  // namespace engine::nrbf
