/*
 * A minimal test framework with the same spelling as GoogleTest. TEST_F defines a subclass of the
 * fixture and a static registration that adds a name and a factory to test_cases() before main
 * runs. run_all_tests then makes each case and runs it. The check macros build a failure record
 * and assign it a Message filled by the caller's <<, so the failure is only reported once the
 * whole message is written.
 */
#pragma once

// The few GoogleTest words the reference game's cases use, for the browser,
// where the suite's GoogleTest is not built: fixtures, TEST_F, and checks
// that say where they failed (an ASSERT leaves the function it stands in).
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace testing {

class Test {
   public:
    virtual ~Test() = default;
    virtual void SetUp() {}
    virtual void TearDown() {}
    virtual void TestBody() = 0;
    static bool HasFatalFailure();
};

// make returns a new instance that run_all_tests deletes.
struct test_case {
    std::string name;
    Test *(*make)();
};
// A function-local static, so registrations made during static initialisation of other files find
// it already built.
std::vector<test_case> &test_cases();

struct registration {
    registration(const char *fixture, const char *name, Test *(*make)()) {
        // The name is fixture, a dot, then test name. Cases run in the order they were pushed.
        test_cases().push_back({std::string(fixture) + "." + name, make});
    }
};

// What a failed check adds after <<.
class Message {
   public:
    template <typename T>
    Message &operator<<(const T &value) {
        text << value;
        return *this;
    }
    std::string str() const { return text.str(); }

   private:
    std::ostringstream text;
};

struct failure {
    const char *file;
    int line;
    const char *check;
    bool fatal;
    // const so it can be called on the temporary the macros create. Returning void lets the ASSERT
    // form return it from a void function.
    void operator=(const Message &message) const;
};

// Runs every case; the count of those that failed.
int run_all_tests();

}  // namespace testing

#define TEST_F(fixture, name)                                                               \
    class fixture##_##name##_Test : public fixture {                                        \
       public:                                                                              \
        void TestBody() override;                                                           \
    };                                                                                      \
    static testing::registration fixture##_##name##_registered(                             \
        #fixture, #name, []() -> testing::Test * { return new fixture##_##name##_Test; }); \
    void fixture##_##name##_Test::TestBody()

// The empty if with an else lets a caller's << attach to the check and keeps an enclosing else
// from binding here. << binds tighter than =, so the message is complete before it is assigned.
#define STAND_IN_ASSERT(condition, text)                                      \
    if (condition) {                                                          \
    } else                                                                    \
        return testing::failure{__FILE__, __LINE__, text, true} = testing::Message()
#define STAND_IN_EXPECT(condition, text) \
    if (condition) {                     \
    } else                               \
        testing::failure{__FILE__, __LINE__, text, false} = testing::Message()

#define ASSERT_TRUE(c) STAND_IN_ASSERT((c), #c)
#define ASSERT_FALSE(c) STAND_IN_ASSERT(!(c), "!" #c)
#define ASSERT_EQ(a, b) STAND_IN_ASSERT((a) == (b), #a " == " #b)
#define ASSERT_NE(a, b) STAND_IN_ASSERT((a) != (b), #a " != " #b)
#define EXPECT_TRUE(c) STAND_IN_EXPECT((c), #c)
#define EXPECT_FALSE(c) STAND_IN_EXPECT(!(c), "!" #c)
#define EXPECT_EQ(a, b) STAND_IN_EXPECT((a) == (b), #a " == " #b)
#define EXPECT_GE(a, b) STAND_IN_EXPECT((a) >= (b), #a " >= " #b)
#define ADD_FAILURE() STAND_IN_EXPECT(false, "")
