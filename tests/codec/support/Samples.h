// Records that between them have a member of every kind that the codec knows.
#pragma once

#include "codec/Table.h"

namespace Samples {

using QFN::OrderedMap;
using QFN::PBString;

QFN_ENUM(Mood, int16_t, Sad = -2, Calm = 0, Glad);

struct Pair {
    int A = 0;
    std::vector<int> B;
};
inline QFN_FIELDS(Pair, (2, B), (1, A));

struct Shape {
    virtual ~Shape() = default;
    int Id = 0;
};
struct Circle : Shape {
    int Radius = 0;
};
struct Square : Shape {};
struct Stray : Shape {};
inline QFN_RECORD(Shape);
inline QFN_FIELDS(Circle, Extends<Shape>(), (1, Radius));
inline QFN_FIELDS(Square, Extends<Shape>());
QFN_FIELDS(Shape, Subtype<Circle>(100), Subtype<Square>(101), (1, Id));

/// Numbers with a gap between them, and one far beyond.
struct Gaps {
    int Low = 0;
    PBString Middle;
    float High = 0;
};
inline QFN_FIELDS(Gaps, (1, Low), (9, Middle), (300, High));

struct Everything {
    int Int = 0;
    PBString Text;
    bool Flag = false;
    float Float = 0;
    double Double = 0;
    uint64_t Big = 0;
    uint16_t Small = 0;
    Samples::Mood Mood{};
    std::optional<QFN::Bytes> Blob;
    std::optional<Pair> Nested;
    std::vector<float> Floats;
    OrderedMap<std::string, int> Lenient;
    OrderedMap<std::string, int> Strict;
    OrderedMap<int, std::vector<Pair>> Lists;
    std::shared_ptr<Shape> AnyShape;
    std::vector<Circle> Circles;
    std::shared_ptr<Everything> Inner;
    std::vector<std::shared_ptr<Pair>> Dense;
    std::vector<std::shared_ptr<Pair>> Sparse;
};
inline QFN_FIELDS(Everything, (1, Int, CleanTime("leave")), (2, Text), (3, Flag, CleanTime("other")), (4, Float),
                  (5, Double), (6, Big), (7, Small), (8, Mood), (9, Blob), (10, Nested), (11, Floats), (12, Lenient),
                  (13, Strict, StrictMap), (14, Lists, StrictMap), (15, AnyShape), (16, Circles), (17, Inner),
                  (18, Dense), (19, Sparse, SkipAbsent));

/// Lists and maps under tags of one byte, of two and of three, for the loops that read a run of one field.
struct Runs {
    std::vector<std::string> Texts;
    std::vector<float> Floats;
    std::vector<int> Ints;
    std::vector<Pair> Pairs;
    OrderedMap<std::string, int> Counts;
    std::optional<Pair> Single;
    std::vector<std::string> FarTexts;
    std::vector<float> FarFloats;
    std::vector<int> FarInts;
    std::vector<Pair> FarPairs;
    OrderedMap<std::string, int> FarCounts;
    std::vector<int> FarthestInts;
};
inline QFN_FIELDS(Runs, (1, Texts), (2, Floats), (3, Ints), (4, Pairs), (5, Counts), (6, Single), (20, FarTexts),
                  (21, FarFloats), (22, FarInts), (23, FarPairs), (24, FarCounts), (3000, FarthestInts));

}  // namespace Samples
