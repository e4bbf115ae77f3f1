#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "server/handlers/ChatUpload.h"
#include "server/handlers/Handlers.h"

namespace QFN {
namespace {

struct Read {
    std::optional<Data> fields;
    std::string file;
    bool isTooLarge = false;
};

/// The body in pieces of so many bytes, or whole.
Read ReadInPieces(std::string_view body, size_t piece, size_t largestFile = 1 << 20) {
    const int file = ::memfd_create("upload", MFD_CLOEXEC);
    Read read;
    Server::ChatUploadBody upload(file, largestFile);
    bool isTaken = true;
    for (size_t at = 0; isTaken && at < body.size(); at += piece) isTaken = upload.Add(AsBytes(body.substr(at, piece)));
    read.isTooLarge = upload.IsTooLarge();
    try {
        if (isTaken) read.fields = upload.Finish();
    } catch (const Server::Refusal&) {
    }
    read.file.resize(static_cast<size_t>(::lseek(file, 0, SEEK_END)));
    EXPECT_EQ(::pread(file, read.file.data(), read.file.size(), 0), static_cast<ssize_t>(read.file.size()));
    ::close(file);
    return read;
}

TEST(ChatUploadBody, DecodesTheFileAsItComesAndKeepsTheOtherFieldsAsTheWholeBodyWould) {
    struct Case {
        std::string_view body, file, fields;
    };
    for (const Case& test : {
             Case{R"({"name": "a.gif", "data": "YWJj"})", "abc", R"({"name": "a.gif", "data": ""})"},
             Case{R"({"data":"\/w=="})", "\xff", R"({"data": ""})"},
             Case{R"({"data":"YW\u004aj", "n": 1})", "abc", R"({"data": "", "n": 1})"},
             Case{R"( {"data":"YW\nJj\r\n"} )", "abc", R"({"data": ""})"},
             Case{R"({"x":{"data":"zz", "y": ["data", "}"]},"data":"YQ=="})", "a",
                  R"({"x": {"data": "zz", "y": ["data", "}"]}, "data": ""})"},
             Case{R"({"a\"data": ":", "data": "YQ=="})", "a", R"({"a\"data": ":", "data": ""})"},
         }) {
        for (const size_t piece : {test.body.size(), size_t{1}, size_t{3}}) {
            const Read read = ReadInPieces(test.body, piece);
            ASSERT_TRUE(read.fields) << test.body << " in pieces of " << piece;
            EXPECT_EQ(*read.fields, *Data::FromJson(test.fields)) << test.body;
            EXPECT_EQ(read.file, test.file) << test.body;
        }
    }
}

TEST(ChatUploadBody, RefusesABodyThatIsNoWholeObjectWithOneFileInBase64) {
    for (const std::string_view body : {
             R"({"data":"YQ"})",
             R"({"data":"Y!=="})",
             R"({"data":"YQ==","data":"YQ=="})",
             R"({"data":5})",
             R"({"name":"a"})",
             R"({"data":"YQ==")",
             R"({"data":"YQ=="} x)",
             R"({"data":"\u00e9"})",
             R"({"data":"Y	Q=="})",
             R"([{"data":"YQ=="}])",
             R"({"data":"YQ==", "n": tru})",
         }) {
        for (const size_t piece : {body.size(), size_t{1}}) EXPECT_FALSE(ReadInPieces(body, piece).fields) << body;
    }
    const std::string longFields =
        fmt::format(R"({{"data":"YQ==","n":"{}"}})", std::string(Server::ChatUploadBody::LongestFields, 'n'));
    EXPECT_FALSE(ReadInPieces(longFields, 4096).fields) << "the other fields are held only so long";

    const Read tooLarge = ReadInPieces(R"({"data":"YWJjZA=="})", 1, 3);
    EXPECT_TRUE(tooLarge.isTooLarge);
    EXPECT_FALSE(tooLarge.fields);
}

}  // namespace
}  // namespace QFN
