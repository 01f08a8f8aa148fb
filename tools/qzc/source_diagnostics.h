#pragma once
// Problems found in scenario sources, each with its file, line and reason, so
// that the author can go straight to the place.

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace qz::qzc {

struct SourceProblem {
  std::string file;  // as the author named the folder, e.g. "content/spells.yaml"
  int line = 0;      // 1-based; 0 when the problem is the file as a whole
  std::string reason;
};

class Diagnostics {
 public:
  void Add(std::string file, int line, std::string reason) {
    problems_.push_back({std::move(file), line, std::move(reason)});
  }
  bool empty() const { return problems_.empty(); }
  const std::vector<SourceProblem>& problems() const { return problems_; }

  // One problem per line: "file:line: reason", files in the order their
  // first problem was found, lines in order within a file.
  void Print(std::ostream& out) const {
    std::vector<std::string> files;
    for (const SourceProblem& p : problems_) {
      if (std::find(files.begin(), files.end(), p.file) == files.end()) files.push_back(p.file);
    }
    std::vector<SourceProblem> sorted = problems_;
    auto rank = [&](const SourceProblem& p) {
      return std::find(files.begin(), files.end(), p.file) - files.begin();
    };
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const SourceProblem& a, const SourceProblem& b) {
                       return rank(a) != rank(b) ? rank(a) < rank(b) : a.line < b.line;
                     });
    for (const SourceProblem& p : sorted) {
      out << p.file;
      if (p.line > 0) out << ':' << p.line;
      out << ": " << p.reason << '\n';
    }
  }

 private:
  std::vector<SourceProblem> problems_;
};

}  // namespace qz::qzc
