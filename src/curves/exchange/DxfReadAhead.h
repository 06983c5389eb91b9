#pragma once
// A reader ahead of the DXF import. On a thread of its own it reads the
// later part of a large ENTITIES section into records, while the import
// reads the part before: the lines, arcs and circles it reads whole, every
// other entity (and one the import would drop or report) only by where it
// starts. The import then goes on from record to record: it makes the
// entity of a line, arc or circle as it would have made it itself, and
// reads any other entity itself. It takes a record only where its own
// reading has arrived at the record's entity, so a file in which the reader
// started at a place that is no entity's start, or an entity the import
// reads past the next 0 group (a polyline's vertices), costs the reader's
// time, never a different result. The import keeps the drawing, its layers
// and its log to itself: the reader only reads the mapped text.
#include "curves/exchange/CExchangeText.h"
#include "curves/exchange/DxfLayerIndex.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <thread>

class DxfReadAhead {
public:
    // A line (x1, y1, x2, y2 in v) or an arc or circle (centre x, y, radius,
    // start and end angle in degrees), in the drawing's plane at z 0 as the
    // import reads them, or only the place of another entity. Plain, so
    // that a table of them is not written before it is used.
    struct Record {
        // kOther: an entity the import reads itself.
        enum Kind : unsigned char { kLine, kArc, kOther };
        const char* layer;       // the layer value as the file holds it
        std::size_t start;       // where the entity starts: its name line
        std::size_t end;         // where the entity after it starts
        double v[5];
        std::uint32_t layerSize;
        std::uint32_t hash;      // of the layer value, as the index hashes names
        Kind kind;
        std::string_view Layer() const { return {layer, layerSize}; }
    };

    DxfReadAhead() = default;
    ~DxfReadAhead() { Stop(); }
    DxfReadAhead(const DxfReadAhead&) = delete;
    DxfReadAhead& operator=(const DxfReadAhead&) = delete;

    // Starts reading at the first LINE, ARC or CIRCLE whose name line comes
    // after `from`, up to the section's end; circles are read whole only
    // when withCircles. Layer values are hashed with the hasher. False when
    // no such entity is found near `from` or no thread could be had. The
    // text must outlive the reader.
    bool Start(const CExchangeText& text, std::size_t from, bool withCircles, const DxfLayerIndex::Hasher& hasher);
    // The name line of the first record's entity; npos when not started.
    std::size_t From() const { return m_from; }
    // How many records are ready (the first ones).
    std::size_t Ready() const { return m_published.load(std::memory_order_acquire); }
    // Ready, after waiting up to `patience` while the reader goes on and has
    // no more than `taken` ready. A reader that is running hands over a
    // record every fraction of a microsecond; one that does not (its thread
    // has no core) is not waited for.
    std::size_t WaitBeyond(std::size_t taken, std::chrono::microseconds patience) const;
    const Record& operator[](std::size_t i) const { return m_records[i]; }
    // Asks the reader to stop after its current entity, and waits for it.
    void Stop();

private:
    void Run(const CExchangeText* text, bool withCircles);

    struct FreeRecords {
        std::size_t bytes;
        void operator()(Record* records) const;
    };
    std::unique_ptr<Record[], FreeRecords> m_records{nullptr, FreeRecords{0}};
    std::size_t m_capacity = 0;
    std::size_t m_from = CExchangeText::npos;
    DxfLayerIndex::Hasher m_hasher;
    std::atomic<std::size_t> m_published{0};
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
