// The run-time library loader: a library that does not exist and a function a library
// lacks are refused with an error naming them, and a table is filled only when every one
// of its functions is there.

#include "engine/core/SharedLibrary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace tessavel {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct LoaderCase {
    const char* name;
    const char* soname;
    const char* function;
    bool loads;
    const char* error; // how the error starts
};

class SharedLibraryCases : public ::testing::TestWithParam<LoaderCase> {};

TEST_P(SharedLibraryCases, FindsOrNamesWhatIsMissing) {
    const LoaderCase& c = GetParam();
    SharedLibrary library(c.soname);
    double (*function)(double) = nullptr;
    const bool found = library.ok() && library.find(function, c.function);
    EXPECT_EQ(found, c.loads);
    EXPECT_EQ(function != nullptr, c.loads);
    if (c.loads) {
        EXPECT_TRUE(library.ok());
        EXPECT_DOUBLE_EQ(function(0.5), std::cos(0.5));
    } else {
        EXPECT_FALSE(library.ok());
        EXPECT_THAT(library.error(), StartsWith(c.error));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Loader, SharedLibraryCases,
    ::testing::Values(LoaderCase{"FindsAFunction", "libm.so.6", "cos", true, ""},
                      LoaderCase{"NoSuchLibrary", "libtessavel-nothing.so.0", "cos", false,
                                 "cannot load libtessavel-nothing.so.0: "},
                      LoaderCase{"NoSuchFunction", "libm.so.6", "tessavel_cosine", false,
                                 "libm.so.6 has no function tessavel_cosine"}),
    [](const ::testing::TestParamInfo<LoaderCase>& info) { return std::string(info.param.name); });

// Two tables over the maths library: one whose functions are all there, one that asks for a
// function the library lacks after one it has.
struct WholeTable {
    static constexpr const char* kSoname = "libm.so.6";
    double (*cos)(double) = nullptr;
    double (*sin)(double) = nullptr;
    bool bind(SharedLibrary& library) { return library.find(cos, "cos") && library.find(sin, "sin"); }
};
struct TableWithAGap {
    static constexpr const char* kSoname = "libm.so.6";
    double (*cos)(double) = nullptr;
    double (*missing)(double) = nullptr;
    bool bind(SharedLibrary& library) { return library.find(cos, "cos") && library.find(missing, "tessavel_missing"); }
};
struct TableOfNoLibrary {
    static constexpr const char* kSoname = "libtessavel-nothing.so.0";
    bool bind(SharedLibrary&) { return true; }
};

TEST(LoadLibrary, FillsATableOnceOrSaysWhatIsMissing) {
    const LoadedLibrary<WholeTable>& whole = loadLibrary<WholeTable>();
    ASSERT_NE(whole.functions, nullptr) << whole.error;
    EXPECT_DOUBLE_EQ(whole.functions->sin(0.25), std::sin(0.25));
    EXPECT_EQ(&loadLibrary<WholeTable>(), &whole) << "loaded once per process";

    const LoadedLibrary<TableWithAGap>& gap = loadLibrary<TableWithAGap>();
    EXPECT_EQ(gap.functions, nullptr);
    EXPECT_EQ(gap.error, "libm.so.6 has no function tessavel_missing");

    const LoadedLibrary<TableOfNoLibrary>& none = loadLibrary<TableOfNoLibrary>();
    EXPECT_EQ(none.functions, nullptr);
    EXPECT_THAT(none.error, StartsWith("cannot load libtessavel-nothing.so.0: "));
    EXPECT_THAT(none.error, HasSubstr("libtessavel-nothing.so.0: cannot open shared object file"));
}

} // namespace
} // namespace tessavel
