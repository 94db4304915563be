#include "foundation/resource_packer.h"

#include "foundation/password_data_cryptor.h"
#include "foundation/resource_packer_test_support.h"

#include <gtest/gtest.h>
#include <openssl/rand.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using packer_testing::Bytes;
using packer_testing::bytesOf;

Bytes randomBytes(std::size_t n) {
    Bytes b(n);
    if (n) RAND_bytes(b.data(), static_cast<int>(n));
    return b;
}

TEST(ResourcePacker, PackedResourcesComeBackWhole) {
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{47}, std::size_t{5000},
                             std::size_t{300000}}) {
        const Bytes resource = randomBytes(size);
        const Bytes packed = packer_testing::packResource(resource);
        // The stored form is not a readable zip: its signature is gone.
        ASSERT_GE(packed.size(), 4u);
        EXPECT_NE(Bytes(packed.begin(), packed.begin() + 4), Bytes({0x50, 0x4B, 0x03, 0x04}));
        const auto unpacked = DataDecompressor::decompressData(packed);
        ASSERT_TRUE(unpacked) << size;
        EXPECT_EQ(*unpacked, resource) << size;
    }
}

// Made by testdata/make_packed_fixture.py from the format's description alone, so a
// layout constant that drifts here and in the test packer alike still fails.
TEST(ResourcePacker, ReadsAResourcePackedWithoutThisCode) {
    const auto path = std::filesystem::path(ORDWELL_TESTDATA_DIR) / "packed_resource.bin";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    const Bytes packed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto unpacked = DataDecompressor::decompressData(packed);
    ASSERT_TRUE(unpacked);
    EXPECT_EQ(*unpacked, bytesOf("Ordwell packed fixture: made by hand, read by the unpacker.\n"));
}

TEST(ResourcePacker, UnshakingInvertsShakingForEveryLength) {
    // Lengths below the lane count leave lanes empty.
    for (std::size_t n = 0; n <= 60; ++n) {
        Bytes archive = {0x50, 0x4B, 0x03, 0x04};
        const Bytes body = randomBytes(n);
        archive.insert(archive.end(), body.begin(), body.end());
        const Bytes stored = packer_testing::shakeZipData(archive);
        ASSERT_EQ(stored.size(), n);
        EXPECT_EQ(DataDecompressor::unshakeZipData(stored), archive) << n;
    }
}

TEST(ResourcePacker, DamagedOrForeignDataGivesNone) {
    const Bytes resource = bytesOf("the compiled script");
    const std::string inner = DataChangeCommon::innerFileName();
    Bytes key;
    const Bytes innerArchive = packer_testing::shakeZipData(
        packer_testing::zipInMemory({{inner, resource}}));
    const Bytes layer = packer_testing::encodeData(innerArchive, &key);
    ASSERT_TRUE(DataDecompressor::decodeData(layer));

    // An altered key byte (the password changes) and an altered cipher byte (the HMAC
    // no longer matches) both fail.
    Bytes badKey = layer;
    badKey[resource_packing::kKeyPositions[7]] ^= 0x01;
    EXPECT_FALSE(DataDecompressor::decodeData(badKey));
    Bytes badCipher = layer;
    badCipher[badCipher.size() / 2] ^= 0x80;
    EXPECT_FALSE(DataDecompressor::decodeData(badCipher));
    EXPECT_FALSE(DataDecompressor::decompressData(packer_testing::shakeZipData(
        packer_testing::zipInMemory({{inner, badKey}}))));

    // Shorter than the key, or key bytes with nothing usable after them.
    EXPECT_FALSE(DataDecompressor::decodeData(randomBytes(15)));
    EXPECT_FALSE(DataDecompressor::decodeData(randomBytes(40)));

    // An archive whose member has another name, and data that is no archive at all.
    EXPECT_FALSE(DataDecompressor::unzippedData(packer_testing::zipInMemory({{"x", resource}})));
    EXPECT_FALSE(DataDecompressor::decompressData(
        packer_testing::shakeZipData(packer_testing::zipInMemory({{"__", layer}}))));
    EXPECT_FALSE(DataDecompressor::decompressData(randomBytes(200)));
    EXPECT_FALSE(DataDecompressor::decompressData({}));

    // A truncated pack.
    Bytes packed = packer_testing::packResource(resource);
    packed.resize(packed.size() - 30);
    EXPECT_FALSE(DataDecompressor::decompressData(packed));
}

TEST(ResourcePacker, ZipMemberWithBadChecksumGivesNone) {
    // Stored uncompressed so the payload byte can be found and flipped.
    Bytes archive = packer_testing::zipInMemory({{"_", bytesOf("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA")}});
    ASSERT_TRUE(DataDecompressor::unzippedData(archive));
    // The deflated data starts after the 30-byte local header and the name.
    archive[30 + 1 + 1] ^= 0x01;
    EXPECT_FALSE(DataDecompressor::unzippedData(archive));
}

TEST(PasswordDataCryptor, RoundTripAndRefusals) {
    const Bytes plain = bytesOf("secret layer");
    const auto a = PasswordDataCryptor::encrypt(plain, "pw");
    const auto b = PasswordDataCryptor::encrypt(plain, "pw");
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);  // fresh salt and iv each time
    EXPECT_EQ(PasswordDataCryptor::decrypt(*a, "pw"), plain);
    EXPECT_FALSE(PasswordDataCryptor::decrypt(*a, "pW"));
    for (std::size_t at : {std::size_t{0}, std::size_t{5}, a->size() - 40, a->size() - 1}) {
        Bytes damaged = *a;
        damaged[at] ^= 0x10;
        EXPECT_FALSE(PasswordDataCryptor::decrypt(damaged, "pw")) << at;
    }
    Bytes truncated(a->begin(), a->end() - 16);
    EXPECT_FALSE(PasswordDataCryptor::decrypt(truncated, "pw"));
    EXPECT_FALSE(PasswordDataCryptor::decrypt({}, "pw"));
    const auto empty = PasswordDataCryptor::encrypt({}, "pw");
    ASSERT_TRUE(empty);
    EXPECT_EQ(PasswordDataCryptor::decrypt(*empty, "pw"), Bytes{});
}

TEST(DataChangeCommon, Helpers) {
    EXPECT_EQ(DataChangeCommon::hexStringFromData({0x00, 0x0F, 0xA5, 0xFF}), "000FA5FF");
    EXPECT_EQ(DataChangeCommon::dataFromHexString("000fA5FF"), Bytes({0x00, 0x0F, 0xA5, 0xFF}));
    EXPECT_FALSE(DataChangeCommon::dataFromHexString("ABC"));
    EXPECT_FALSE(DataChangeCommon::dataFromHexString("G0"));

    struct { std::uint8_t in, out; } bits[] = {{0x01, 0x80}, {0x80, 0x01}, {0xF0, 0x0F},
                                                {0x12, 0x48}, {0xFF, 0xFF}, {0x00, 0x00}};
    for (auto c : bits) EXPECT_EQ(DataChangeCommon::reverseChar(c.in), c.out) << int(c.in);

    Bytes data = {1, 2, 3};
    DataChangeCommon::revertData(data);
    EXPECT_EQ(data, Bytes({3, 2, 1}));

    EXPECT_EQ(DataDecompressor::dataFromData({1, 2, 3, 4}, {1, 2}), Bytes({2, 3}));
    EXPECT_FALSE(DataDecompressor::dataFromData({1, 2, 3, 4}, {3, 2}));

    const std::string hex = DataChangeCommon::randomHexStringWithLength(64);
    EXPECT_EQ(hex.size(), 64u);
    EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

TEST(DataChangeCommon, TempPathsAreFreeAndPrivate) {
    const auto folder = std::filesystem::temp_directory_path() / ("packer-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto inFolder = DataChangeCommon::buildTempPathInPath(folder.string());
    ASSERT_TRUE(inFolder);
    EXPECT_EQ(std::filesystem::path(*inFolder).parent_path(), folder);
    EXPECT_EQ(std::filesystem::path(*inFolder).filename().string().size(), 10u);
    EXPECT_FALSE(std::filesystem::exists(*inFolder));
    std::filesystem::remove_all(folder);

    const auto own = DataChangeCommon::buildTempPath();
    ASSERT_TRUE(own);
    struct stat st;
    ASSERT_EQ(::stat(std::filesystem::path(*own).parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
}

}  // namespace
