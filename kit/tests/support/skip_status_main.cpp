// The main of a test program whose tests may skip: a run in which no test failed but some were
// skipped exits with TOVRIN_SKIPPED_STATUS, which ctest reports as skipped (SKIP_RETURN_CODE),
// while a failure anywhere still fails the run, whatever else skipped.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (const int failed = RUN_ALL_TESTS(); failed != 0) {
        return failed;
    }
    return ::testing::UnitTest::GetInstance()->skipped_test_count() > 0 ? TOVRIN_SKIPPED_STATUS : 0;
}
