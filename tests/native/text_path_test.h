// A fixture that runs a test once per path of the text routines, forcing the
// path for the test and restoring each routine's best one after it. A path the
// processor cannot run is skipped.
#pragma once

#include <gtest/gtest.h>

#include "common/text/detail/text_paths.h"

class TextPathTest : public testing::TestWithParam<bilmex::detail::TextPath> {
  protected:
    void SetUp() override
    {
        if (!bilmex::detail::UseTextPath(GetParam()))
            GTEST_SKIP() << bilmex::detail::TextPathName(GetParam()) << " does not run here";
    }
    void TearDown() override { bilmex::detail::UseBestTextPaths(); }
};

inline std::string TextPathTestName(const testing::TestParamInfo<bilmex::detail::TextPath>& info)
{
    return bilmex::detail::TextPathName(info.param);
}

// Runs every TEST_P of the fixture `suite` (derived from TextPathTest) on
// each path.
#define RUN_ON_EACH_TEXT_PATH(suite)                                                     \
    INSTANTIATE_TEST_SUITE_P(Path, suite, testing::ValuesIn(bilmex::detail::kTextPaths), \
                             TextPathTestName)
