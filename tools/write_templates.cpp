// Writes the six stored shortcut templates into a folder for inspection,
// named after each product's display name.
#include <cstdio>
#include <fstream>
#include <string>

#include "setup/setup.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    int failures = 0;
    for (const setup::ProductEntry& row : setup::ProductCatalogue()) {
        const std::string path = std::string(argv[1]) + "/" + row.displayName + ".lnk";
        std::ofstream file(path, std::ios::binary);
        file << setup::TemplateBytes(row.linkTemplate);
        if (file.flush()) {
            std::printf("%s (%u bytes)\n", path.c_str(), row.linkTemplate.ByteCount());
        } else {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
