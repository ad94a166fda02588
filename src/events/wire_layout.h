#pragma once

#include <cstdint>

// How the payload of each event code is laid out in a packed event: the record fields it
// carries, in wire order, each with its encoding. Codes that share a record share a layout.

enum class WireKind : uint8_t {
    Int32,    // 4 bytes as stored (integers, enumerations, countries)
    Float,    // 4 bytes as stored; the receiver refuses NaN and the infinities
    Int16,    // 2 bytes
    Byte,     // 1 byte
    Flag,     // 1 byte sent as 0 or 1; any non-zero byte is received as true (1)
    Identity, // 6 bytes: 16-bit kind, 32-bit number (8 in the record)
    Date,     // 4 bytes: day, month, 16-bit year (the last 4 of the record's 8)
    Text,     // a NUL-terminated text of `size` bytes' capacity, sent up to its NUL
    Raw,      // `size` bytes as they are
};

struct WireField {
    uint16_t packAt;   // record position the packer reads
    uint16_t unpackAt; // record position the unpacker writes (differs for one identity only)
    WireKind kind;
    uint16_t size; // capacity of a text or raw block; 0 otherwise
};

// The counted list that ends a variable-size record: a 16-bit count, then that many elements
// of `valuesPerElement` values of `kind` each.
struct WireList {
    uint16_t countAt;
    uint16_t elementsAt;
    uint8_t elementSize; // bytes per element, in the record and on the wire
    uint8_t valuesPerElement;
    WireKind kind;
    // Written when the count does not fit the record being packed; null to stay silent.
    const char* trashMessage;
};

struct WireLayout {
    const char* record;  // the record's type name, for diagnostics
    uint16_t recordSize; // its fixed size
    const WireField* fields;
    uint16_t fieldCount;
    const WireList* list; // null for a fixed-size record
    // The largest record that a sender builds for a code of the layout, when it is larger than
    // the one the receiver rebuilds; 0 otherwise.
    uint16_t largestSent = 0;
};

// What a code does on the wire.
enum class WireSupport : uint8_t {
    Payload,     // header, then the layout's fields (an empty layout for codes without payload)
    Unsupported, // neither side handles it: the packer refuses it and the unpacker drops it
    ReceiveOnly, // refused when packing; read with no payload when received (codes 4 and 5)
};

struct WireCode {
    WireSupport support;
    const WireLayout* layout; // null: no payload
};

// The entry for a code (event_table.h); codes outside 0 to kLastEventType answer Unsupported.
const WireCode& GetWireCode(int32_t code);
