// Writes the fuzzer's seed corpus: crafted zip indexes that reach every
// branch of the reader, from the empty zip to Zip64 with hostile claims.
// zipindex_seeds FOLDER
#include "ZipBuilder.h"

#include <cstdio>
#include <filesystem>
#include <map>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zipindex_seeds FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    // Keyed by file name without ".zip". Five seeds are copied from `two`, directly or through
    // `zip64`, so a change to it reaches them as well.
    std::map<std::string, ZipBuilder> seeds;
    seeds["empty"] = ZipBuilder{};

    ZipBuilder two;
    two.data = "local headers";
    two.add("CaptureOne/").add("CaptureOne/a.txt", 3);
    two.headers[0].comment = "folder";
    seeds["two"] = two;

    ZipBuilder commented = two;
    // 65,535 is the longest comment that the end record's 16-bit length can state.
    commented.comment = std::string(65'535, 'c');
    commented.trailer = "g";
    seeds["longest-comment"] = commented;

    ZipBuilder fewer = two;
    // One entry claimed, two headers present.
    fewer.count = 1;
    seeds["counts-fewer"] = fewer;

    ZipBuilder zip64 = two;
    zip64.zip64 = true;
    zip64.comment = "zip64";
    seeds["zip64"] = zip64;

    ZipBuilder markersOnly = two;
    // 0xFFFF refers the reader to a Zip64 record for the real count, but zip64 stays off here.
    markersOnly.count = 0xFFFF;
    seeds["markers-only"] = markersOnly;

    ZipBuilder many = zip64;
    many.count = 4'000'000'000ull;
    seeds["claims-billions"] = many;

    ZipBuilder sizes;
    // The 32-bit size is only the marker for a Zip64 extra block, which holds 5 GiB. Another block
    // comes first, so the reader has to step over it.
    sizes.add("big.tif", 0xFFFFFFFF,
              ZipBuilder::extraBlock(0x5455, "\x03\x01\x02\x03\x04") + ZipBuilder::zip64Extra(5ull << 30));
    sizes.add("marker-only.tif", 0xFFFFFFFF);
    // Too short for the 8-byte size that the marker calls for.
    sizes.add("short-block.tif", 0xFFFFFFFF, ZipBuilder::extraBlock(0x0001, "\x07\x00\x00\x00"));
    // 0x84 alone is not valid UTF-8, while C3 BC is.
    sizes.add("\x84pfel/\xC3\xBC.cos", 12);
    seeds["sizes-and-names"] = sizes;

    ZipBuilder sizes64 = sizes;
    sizes64.zip64 = true;
    seeds["sizes-zip64"] = sizes64;

    for (const auto &[name, zip] : seeds)
        zip.write(folder / (name + ".zip"));
    return 0;
}
