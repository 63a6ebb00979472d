// SPDX-License-Identifier: GPL-3.0-or-later
// Parses a corpus exactly once, for instruction counts under callgrind:
//   lettora-bench-parse-once {lettora|lettora-count|gmime} CORPUS_FOLDER [--empty]
// --empty does everything but the parsing (start-up, reading the corpus, preparing the
// parser), so that the difference of two runs is the cost of parsing alone.
#include <gmime/gmime.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>

#include "corpus.h"
#include "gmime_corpus_parser.h"
#include "lettora_corpus_parser.h"

namespace {

template <typename Parser>
int parseOnce(Parser& parser, const char* name, bool empty) {
  if (!empty) parser.parseAll().print(name);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool empty = argc == 4 && std::strcmp(argv[3], "--empty") == 0;
  if (argc != 3 && !empty) {
    std::fprintf(stderr, "usage: %s {lettora|lettora-count|gmime} CORPUS_FOLDER [--empty]\n",
                 argv[0]);
    return 2;
  }
  try {
    g_mime_init();
    const std::string_view name = argv[1];
    const std::vector<std::string> messages = lettora::bench::readCorpus(argv[2]);
    using lettora::mime::AttachmentContent;
    if (name == "lettora" || name == "lettora-count") {
      lettora::bench::LettoraCorpusParser parser(
          messages, name == "lettora" ? AttachmentContent::Keep : AttachmentContent::Count);
      return parseOnce(parser, argv[1], empty);
    }
    if (name == "gmime") {
      lettora::bench::GmimeCorpusParser parser(messages);
      return parseOnce(parser, argv[1], empty);
    }
    std::fprintf(stderr, "unknown parser %s\n", argv[1]);
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
