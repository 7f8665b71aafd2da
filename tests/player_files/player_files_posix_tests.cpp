// The player's files through the real POSIX layer: a FIFO named as a picture,
// a file that shrank after its facts were taken, a link loop, a link's path.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "system/platform.h"

namespace {

namespace fs = std::filesystem;

TEST(player_files_posix, a_fifo_a_shrunk_file_and_a_link_loop_are_told_without_a_hang) {
    char name[] = "/tmp/picture-cubes-player-files-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    std::string scratch = name;
    // A read that hangs ends the suite here, named by the alarm.
    alarm(10);
    std::string fifo = scratch + "/pipe.jpg";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    path_facts facts;
    sys_path_facts(fifo.c_str(), &facts);
    EXPECT_EQ(facts.kind, path_other);
    unsigned char bytes[1000];
    EXPECT_LE(sys_read_file(fifo.c_str(), 0, bytes, sizeof bytes), 0) << "a FIFO gave bytes";

    std::string shrinking = scratch + "/photo.jpg";
    std::ofstream(shrinking) << std::string(1000, 'x');
    sys_path_facts(shrinking.c_str(), &facts);
    EXPECT_EQ(facts.size, 1000);
    fs::resize_file(shrinking, 400);
    EXPECT_EQ(sys_read_file(shrinking.c_str(), 0, bytes, 1000), 400);
    EXPECT_EQ(sys_read_file(shrinking.c_str(), 600, bytes, 100), 0);

    fs::create_symlink(scratch + "/b.jpg", scratch + "/a.jpg");
    fs::create_symlink(scratch + "/a.jpg", scratch + "/b.jpg");
    sys_path_facts((scratch + "/a.jpg").c_str(), &facts);
    EXPECT_EQ(facts.kind, path_loops);
    EXPECT_EQ(sys_real_path((scratch + "/a.jpg").c_str()), "");
    fs::create_symlink(shrinking, scratch + "/link.jpg");
    EXPECT_EQ(sys_real_path((scratch + "/link.jpg").c_str()), fs::canonical(shrinking).string());
    alarm(0);
    fs::remove_all(scratch);
}

}  // namespace
