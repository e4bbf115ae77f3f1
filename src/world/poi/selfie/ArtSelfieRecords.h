// The answers of the face-recognition service, read by field name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "codec/Record.h"

/// Under a namespace of their own, since the wallet has a Transaction of its own.
namespace QFN::ArtSelfie {

struct Candidate {
    /// How much the photo's face looks like this enrolled one, 0 to 1.
    double confidence = 0;
    int64_t enrollment_timestamp = 0;
    /// The uid of the person's `ArtSelfieSubjectConfig`.
    std::string face_id;
    std::string subject_id;
};
QFN_RECORD(Candidate);

struct Transaction {
    double confidence = 0, quality = 0;
    int64_t enrollment_timestamp = 0, eyeDistance = 0, height = 0, width = 0, yaw = 0, pitch = 0, roll = 0,
            topLeftX = 0, topLeftY = 0;
    std::string face_id, gallery_name, status, subject_id;
};
QFN_RECORD(Transaction);

struct Gender {
    double femaleConfidence = 0, maleConfidence = 0;
    std::string type;

    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] static bool IsMatch(const Gender& a, const Gender& b);
};
QFN_RECORD(Gender);

struct AttributesData {
    int64_t age = 0;
    std::optional<struct Gender> gender;
    double asian = 0, black = 0, hispanic = 0, white = 0, other = 0;
    std::string glasses, lips;
};
QFN_RECORD(AttributesData);

struct FaceData {
    int64_t face_id = 0;
    std::optional<AttributesData> attributes;
    double confidence = 0, quality = 0;
    int64_t yaw = 0, pitch = 0, roll = 0, height = 0, width = 0, eyeDistance = 0, leftEyeCenterX = 0,
            leftEyeCenterY = 0, rightEyeCenterX = 0, rightEyeCenterY = 0, chinTipX = 0, chinTipY = 0, topLeftX = 0,
            topLeftY = 0;
};
QFN_RECORD(FaceData);

struct ImageItem {
    std::vector<Candidate> candidates;
    std::optional<struct Transaction> transaction;
    std::vector<FaceData> faces;
    /// The answer named a list of candidates, even an empty one.
    bool hasCandidates = false;
};
QFN_RECORD(ImageItem);

struct RecognizeRequestResult {
    std::vector<ImageItem> images;
};
QFN_RECORD(RecognizeRequestResult);

struct DetectRequestResult {
    std::vector<ImageItem> images;
    /// The first image has a first face whose attributes carry a gender.
    [[nodiscard]] bool IsValidGenderData() const;
};
QFN_RECORD(DetectRequestResult);

struct ViewGalleryRequestResult {
    std::vector<std::string> subject_ids;
};
QFN_RECORD(ViewGalleryRequestResult);

struct ListGalleryRequestResult {
    std::vector<std::string> gallery_ids;
};
QFN_RECORD(ListGalleryRequestResult);

/// Reads an answer by field name; what it lacks keeps its default, and fields of no use are skipped. None when the
/// text is no JSON object.
template <class T>
[[nodiscard]] std::optional<T> ReadAnswer(std::string_view json);

}  // namespace QFN::ArtSelfie
