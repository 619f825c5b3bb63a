/*
 * Turns a condition's text into a tree and decides it for one player. Text is first cut into
 * tokens, then a recursive-descent parser with one token of lookahead builds immutable nodes and
 * refuses comparisons that make no sense for their subject. Evaluation walks the tree later with a
 * context, relying on those checks instead of repeating them. A missing fact about the player
 * gives Unknown, which passes upwards unless another operand settles the result. Percent tests
 * depend on a hash of seed and install id, so no state is kept between evaluations.
 */
#include "platform/services/remote_condition.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include "platform/engine/text.h"

namespace services {

enum class Subject { UserProperty, Os, Language, Version, Percent };
enum class Op { Eq, Ne, Lt, Le, Gt, Ge, In, Between };

// The right-hand side of a test. A quoted literal leaves `number` at 0, so `isString` has to be
// looked at before `number` is used.
struct Literal {
  bool isString = false;
  std::string text;  // as written (a version keeps "1.10")
  double number = 0;
};

// One step of the tree. Not has one child, And and Or have two or more, Const and Test have none.
// `constant` matters for Const alone; `subject`, `name`, `op` and `values` matter for Test alone.
// A node left at its defaults is the constant false.
struct ConditionExpression::Node {
  enum class Kind { Const, Not, And, Or, Test };
  Kind kind = Kind::Const;
  bool constant = false;
  std::vector<std::shared_ptr<const Node>> children;
  Subject subject = Subject::Os;
  std::string name;  // the user property, or the percent seed
  Op op = Op::Eq;
  std::vector<Literal> values;  // one, the list of `in`, or the two ends of `between`
};

namespace {

using Node = ConditionExpression::Node;
using NodePtr = std::shared_ptr<const Node>;

// Accepts the text only when all of it is one number: "6" reads as 6, while "6px", " 6" and ""
// give nothing. from_chars ignores the locale, so the decimal point is a dot on every system.
std::optional<double> Number(std::string_view s) {
  double d = 0;
  if (s.empty()) return std::nullopt;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return d;
}

// The list ends with one End token, which lets the parser look at the current token without
// checking for the end of the list.
struct Token {
  enum class Kind { Word, Number, String, Symbol, End };
  Kind kind = Kind::End;
  std::string text;
  size_t at = 0;  // 1-based character position, for messages
};

// Splits the expression; false with `error` on a character that starts nothing.
bool Tokenize(std::string_view s, std::vector<Token>& out, std::string& error) {
  size_t i = 0;
  auto at = [&](size_t p) { return p < s.size() ? s[p] : '\0'; };
  while (i < s.size()) {
    // The character functions need a non-negative value; a plain char holding a byte above 127
    // could be negative, which is undefined for them.
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (std::isspace(c)) {
      ++i;
      continue;
    }
    Token t;
    t.at = i + 1;
    // Dots belong to a word, so "app.userProperty" and "device.os" each arrive as one token.
    if (std::isalpha(c) || c == '_') {
      size_t start = i;
      while (i < s.size() &&
             (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_' || s[i] == '.'))
        ++i;
      t.kind = Token::Kind::Word;
      t.text = s.substr(start, i - start);
    } else if (std::isdigit(c) ||
               (c == '-' && std::isdigit(static_cast<unsigned char>(at(i + 1))))) {
      // Several dots are kept in one token so that an unquoted 1.2.3 can serve as a version. The
      // minus counts only directly before a digit; the i++ steps over it or over the first digit.
      size_t start = i++;
      while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.')) ++i;
      t.kind = Token::Kind::Number;
      t.text = s.substr(start, i - start);
    } else if (c == '\'' || c == '"') {
      // The text ends at the next quote of the same kind. There are no escapes, but the other kind
      // of quote may stand inside, as in "it's".
      size_t close = s.find(static_cast<char>(c), i + 1);
      if (close == std::string_view::npos) {
        error = "a text opened at character " + std::to_string(i + 1) + " is not closed";
        return false;
      }
      t.kind = Token::Kind::String;
      t.text = s.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      static constexpr std::string_view kTwo[] = {"==", "!=", "<=", ">=", "&&", "||"};
      t.kind = Token::Kind::Symbol;
      // Pairs are tried before single characters, otherwise "<=" would become "<" followed by a
      // "=" that starts nothing. A lone "=", "&" or "|" is refused below.
      for (std::string_view two : kTwo)
        if (s.substr(i, 2) == two) t.text = two;
      if (t.text.empty() &&
          std::string_view("<>!()[],").find(static_cast<char>(c)) != std::string_view::npos)
        t.text = std::string(1, static_cast<char>(c));
      if (t.text.empty()) {
        error = std::string("unexpected '") + static_cast<char>(c) + "' at character " +
                std::to_string(i + 1);
        return false;
      }
      i += t.text.size();
    }
    out.push_back(std::move(t));
  }
  Token end;
  // Puts the end one past the last character, so a message about a cut-off expression points
  // behind it.
  end.at = s.size() + 1;
  out.push_back(end);
  return true;
}

// Each grammar rule is a method that returns its node, or null once an error is noted, and callers
// pass the null straight up. From loosest to tightest the rules are Or, And, Unary, Primary and
// Test. An instance reads one expression: position, depth and error are not reset.
class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  NodePtr Whole(std::string& error) {
    NodePtr node = Or();
    // A complete expression may still be followed by leftovers, as in `true false`; without this
    // step the second word would be dropped silently.
    if (node && Peek().kind != Token::Kind::End) Fail("an operator or the end");
    if (!error_.empty()) {
      error = error_;
      return nullptr;
    }
    return node;
  }
  bool usesPercent = false;
  bool usesLanguage = false;

 private:
  const Token& Peek() const { return tokens_[pos_]; }
  // The position stops at the End token, so Peek stays within the list however often Take is
  // called.
  const Token& Take() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }
  bool IsSymbol(std::string_view s) const {
    return Peek().kind == Token::Kind::Symbol && Peek().text == s;
  }
  bool IsWord(std::string_view w) const {
    return Peek().kind == Token::Kind::Word && Peek().text == w;
  }
  bool Accept(std::string_view symbol) {
    if (!IsSymbol(symbol)) return false;
    Take();
    return true;
  }
  // Describes the current token, so it must be called before that token is taken. The first error
  // is the one kept, and the null result lets a rule write `return Fail(...)`.
  NodePtr Fail(std::string_view expected) {
    if (error_.empty()) {
      const Token& t = Peek();
      std::string found = t.kind == Token::Kind::End ? "the end" : "'" + t.text + "'";
      error_ = "expected " + std::string(expected) + " at character " + std::to_string(t.at) +
               ", found " + found;
    }
    return nullptr;
  }
  bool Expect(std::string_view symbol) {
    if (Accept(symbol)) return true;
    std::string quoted(1, '\'');
    quoted.append(symbol).push_back('\'');
    Fail(quoted);
    return false;
  }

  // Reads one or more operands of the next tighter rule. A single operand is returned as it is,
  // without a wrapping node; `a || b || c` becomes one Or with three children. Because Or asks And
  // for its operands, `a || b && c` groups as a || (b && c).
  NodePtr Join(Node::Kind kind, std::string_view symbol, NodePtr (Parser::*next)()) {
    NodePtr first = (this->*next)();
    if (!first || !IsSymbol(symbol)) return first;
    auto node = std::make_shared<Node>();
    node->kind = kind;
    node->children.push_back(first);
    while (Accept(symbol)) {
      NodePtr more = (this->*next)();
      if (!more) return nullptr;
      node->children.push_back(more);
    }
    return node;
  }
  NodePtr Or() { return Join(Node::Kind::Or, "||", &Parser::And); }
  NodePtr And() { return Join(Node::Kind::And, "&&", &Parser::Unary); }

  NodePtr Unary() {
    // A document could nest without end; a person writes a few levels.
    if (++depth_ > kMaxDepth) return Fail("fewer than 64 nested levels");
    NodePtr node = Primary();
    --depth_;
    return node;
  }

  NodePtr Primary() {
    if (Accept("!")) {
      // The operand is a single Unary, so `!a && b` negates a alone. A test counts as one operand:
      // `!percent <= 25` negates the whole comparison.
      NodePtr inner = Unary();
      if (!inner) return nullptr;
      auto node = std::make_shared<Node>();
      node->kind = Node::Kind::Not;
      node->children.push_back(inner);
      return node;
    }
    if (Accept("(")) {
      NodePtr inner = Or();
      if (!inner || !Expect(")")) return nullptr;
      return inner;
    }
    if (IsWord("true") || IsWord("false")) {
      auto node = std::make_shared<Node>();
      // The node's kind is already Const by default.
      node->constant = Take().text == "true";
      return node;
    }
    return Test();
  }

  bool ReadLiteral(Literal& out) {
    const Token& t = Peek();
    if (t.kind == Token::Kind::String) {
      out = {true, Take().text, 0};
      return true;
    }
    if (t.kind == Token::Kind::Number) {
      // `t` still refers to the taken token, since Take moves the position and leaves the list
      // alone. A text such as 1.2.3 is no single number and gets 0; version comparison reads
      // `text` instead.
      out = {false, Take().text, Number(t.text).value_or(0)};
      return true;
    }
    Fail("a number or a quoted text");
    return false;
  }

  // Reads a subject, its operator and its literals, then lets Check decide whether they fit
  // together. The two uses flags are set as soon as the subject is seen and describe the whole
  // expression, not this one test.
  NodePtr Test() {
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Test;
    const Token& word = Peek();
    if (word.kind != Token::Kind::Word)
      return Fail("app.userProperty['...'], device.os, device.language, app.version or percent");
    std::string subject = Take().text;
    if (subject == "app.userProperty") {
      node->subject = Subject::UserProperty;
      if (!Expect("[")) return nullptr;
      if (Peek().kind != Token::Kind::String) return Fail("a quoted property name");
      node->name = Take().text;
      if (!Expect("]")) return nullptr;
    } else if (subject == "device.os") {
      node->subject = Subject::Os;
    } else if (subject == "device.language") {
      node->subject = Subject::Language;
      usesLanguage = true;
    } else if (subject == "app.version") {
      node->subject = Subject::Version;
    } else if (subject == "percent") {
      node->subject = Subject::Percent;
      usesPercent = true;
      if (Accept("(")) {
        if (Peek().kind != Token::Kind::String) return Fail("a quoted percent seed");
        node->name = Take().text;
        if (!Expect(")")) return nullptr;
      }
    } else {
      // Steps back onto the unknown word so that the message names it and its position, rather
      // than the token after it.
      pos_--;
      return Fail("app.userProperty['...'], device.os, device.language, app.version or percent");
    }
    if (!Operator(*node)) return nullptr;
    return Check(node);
  }

  bool Operator(Node& node) {
    static const std::pair<std::string_view, Op> kOps[] = {{"==", Op::Eq}, {"!=", Op::Ne},
                                                           {"<=", Op::Le}, {">=", Op::Ge},
                                                           {"<", Op::Lt},  {">", Op::Gt}};
    // The order of the table does not matter, because Accept compares whole tokens: "<" cannot
    // match a "<=" token.
    for (auto [symbol, op] : kOps) {
      if (!Accept(symbol)) continue;
      node.op = op;
      node.values.emplace_back();
      return ReadLiteral(node.values.back());
    }
    if (IsWord("in")) {
      Take();
      node.op = Op::In;
      if (!Expect("[")) return false;
      // At least one literal is required, so `in []` is refused, and so is a comma before the
      // closing bracket.
      do {
        node.values.emplace_back();
        if (!ReadLiteral(node.values.back())) return false;
      } while (Accept(","));
      return Expect("]");
    }
    if (IsWord("between")) {
      Take();
      node.op = Op::Between;
      node.values.resize(2);
      if (!ReadLiteral(node.values[0])) return false;
      // This `and` is a word inside `between`, not the logical operator `&&`.
      if (!IsWord("and")) {
        Fail("'and'");
        return false;
      }
      Take();
      return ReadLiteral(node.values[1]);
    }
    Fail("==, !=, <, <=, >, >=, in or between");
    return false;
  }

  // What each subject may be compared with, so that a mistyped test is
  // reported when the document is read rather than false in silence.
  NodePtr Check(const std::shared_ptr<Node>& node) {
    // Everything but ==, != and `in` counts as ordering, `between` included.
    bool ordering = node->op != Op::Eq && node->op != Op::Ne && node->op != Op::In;
    bool numbers = std::all_of(node->values.begin(), node->values.end(), [](const Literal& l) {
      // A quoted '6' does not count as a number here, nor does 1.2.3.
      return !l.isString && Number(l.text).has_value();
    });
    std::string problem;
    switch (node->subject) {
      case Subject::UserProperty:
        if (node->op == Op::Between) problem = "a user property takes no 'between'";
        if (ordering && !numbers) problem = "a user property is ordered against numbers only";
        break;
      case Subject::Os:
      case Subject::Language:
        if (ordering || node->op == Op::Between) problem = "it takes ==, != or in";
        break;
      case Subject::Version:
        if (node->op == Op::Between) problem = "app.version takes no 'between'";
        break;
      case Subject::Percent:
        if (node->op == Op::In || node->op == Op::Eq || node->op == Op::Ne)
          problem = "percent takes <, <=, >, >= or between";
        else if (!numbers)
          problem = "percent is compared with numbers";
        break;
    }
    if (!problem.empty()) {
      // Written directly because Fail would describe the next token, while the trouble lies in the
      // test already read.
      if (error_.empty()) error_ = "cannot compare like that: " + problem;
      return nullptr;
    }
    return node;
  }

  static constexpr int kMaxDepth = 64;
  std::vector<Token> tokens_;
  size_t pos_ = 0;
  int depth_ = 0;
  std::string error_;
};

// -1, 0 or 1; parts compared as numbers where both are numbers ("1.10" > "1.9"),
// missing parts count as 0 ("1.2" == "1.2.0").
int CompareVersions(std::string_view a, std::string_view b) {
  // Takes one dotted part off each side per round until both are used up. For "1.10" and "1.9" the
  // first parts tie and then 10 > 9 gives 1. Where a part is no number, as in "2b" against "2",
  // the two are compared as text.
  while (!a.empty() || !b.empty()) {
    size_t da = a.find('.'), db = b.find('.');
    std::string_view pa = a.substr(0, da), pb = b.substr(0, db);
    a = da == std::string_view::npos ? std::string_view() : a.substr(da + 1);
    b = db == std::string_view::npos ? std::string_view() : b.substr(db + 1);
    std::optional<double> na = pa.empty() ? 0.0 : Number(pa), nb = pb.empty() ? 0.0 : Number(pb);
    int c = 0;
    if (na && nb)
      c = *na < *nb ? -1 : (*na > *nb ? 1 : 0);
    else
      c = pa < pb ? -1 : (pa > pb ? 1 : 0);
    if (c != 0) return c;
  }
  return 0;
}

// Turns a -1, 0 or 1 comparison into the operator's answer. `in` counts as equality because it is
// asked once per listed literal. Callers that know only same or different pass 0 or 1, which is
// enough since Check leaves them no ordering operators.
bool Holds(Op op, int comparison) {
  switch (op) {
    case Op::Eq:
    case Op::In:
      return comparison == 0;
    case Op::Ne:
      return comparison != 0;
    case Op::Lt:
      return comparison < 0;
    case Op::Le:
      return comparison <= 0;
    case Op::Gt:
      return comparison > 0;
    case Op::Ge:
      return comparison >= 0;
    case Op::Between:
      break;
  }
  return false;
}

int Compare(double a, double b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

// "de-AT" and "de" are one language (the game knows no region); "zh-TW" and
// "zh-CN" are not.
bool SameLanguage(std::string_view listed, std::string_view game) {
  // Splits at the first dash after lowering case and turning "_" into "-", so "zh_TW" and "zh-tw"
  // both give "zh" and "tw". An empty second half matches any region.
  auto split = [](std::string_view tag) {
    std::string t = engine::AsciiLower(tag);
    std::replace(t.begin(), t.end(), '_', '-');
    size_t dash = t.find('-');
    return std::pair<std::string, std::string>(t.substr(0, dash),
                                               dash == std::string::npos ? "" : t.substr(dash + 1));
  };
  auto [lp, lr] = split(listed);
  auto [gp, gr] = split(game);
  return lp == gp && (lr.empty() || gr.empty() || lr == gr);
}

// Whether `value` (the player's) compares to one literal as the operator asks.
bool Matches(const Node& n, const std::string& value, const Literal& lit) {
  switch (n.subject) {
    case Subject::UserProperty: {
      // The literal's form picks the comparison: a property of "7.0" equals an unquoted 7 but not
      // a quoted '7'.
      if (lit.isString) return Holds(n.op, value == lit.text ? 0 : 1);
      std::optional<double> number = Number(value);
      if (!number) return n.op == Op::Ne;  // "abc" is not 3, and neither above nor below it
      return Holds(n.op, Compare(*number, lit.number));
    }
    case Subject::Os:
      return Holds(n.op, engine::AsciiLower(value) == engine::AsciiLower(lit.text) ? 0 : 1);
    case Subject::Language:
      return Holds(n.op, SameLanguage(lit.text, value) ? 0 : 1);
    case Subject::Version:
      return Holds(n.op, CompareVersions(value, lit.text));
    case Subject::Percent:
      break;
  }
  return false;
}

// Answers a single test. `percent` goes first because it compares a computed share, not a stored
// text; the other subjects fetch a text and hand it to Matches.
Truth Test(const Node& n, const TargetingContext& c) {
  auto truth = [](bool b) { return b ? Truth::True : Truth::False; };
  if (n.subject == Subject::Percent) {
    if (!c.installId) return Truth::Unknown;
    double p = InstallPercentile(*c.installId, n.name);
    // The open lower end lets neighbouring ranges meet without overlap: a share of exactly 50
    // falls in `between 0 and 50` and not in `between 50 and 100`.
    if (n.op == Op::Between) return truth(p > n.values[0].number && p <= n.values[1].number);
    return truth(Holds(n.op, Compare(p, n.values[0].number)));
  }
  // Stays null for a user property, whose absence is an answer in itself; for the others it points
  // at the optional whose absence means Unknown.
  const std::optional<std::string>* known = nullptr;
  std::string value;
  switch (n.subject) {
    case Subject::UserProperty: {
      auto it = c.userProperties.find(n.name);
      if (it == c.userProperties.end()) return Truth::False;  // never set: no value matches
      value = it->second;
      break;
    }
    case Subject::Os:
      known = &c.os;
      break;
    case Subject::Language:
      known = &c.language;
      break;
    case Subject::Version:
      known = &c.appVersion;
      break;
    case Subject::Percent:
      break;
  }
  if (known) {
    if (!known->has_value()) return Truth::Unknown;
    value = **known;
  }
  if (n.op == Op::In)
    return truth(std::any_of(n.values.begin(), n.values.end(),
                             [&](const Literal& lit) { return Matches(n, value, lit); }));
  return truth(Matches(n, value, n.values[0]));
}

Truth Eval(const Node& n, const TargetingContext& c) {
  switch (n.kind) {
    case Node::Kind::Const:
      return n.constant ? Truth::True : Truth::False;
    case Node::Kind::Not: {
      Truth t = Eval(*n.children[0], c);
      // Negating Unknown must keep it Unknown, or a missing fact would turn into a definite
      // answer.
      return t == Truth::Unknown ? t : (t == Truth::True ? Truth::False : Truth::True);
    }
    case Node::Kind::And:
    case Node::Kind::Or: {
      // Kleene's logic: one False decides an and, one True an or.
      Truth decisive = n.kind == Node::Kind::And ? Truth::False : Truth::True;
      bool unknown = false;
      for (const NodePtr& child : n.children) {
        Truth t = Eval(*child, c);
        // An Unknown seen earlier does not matter once a decisive child turns up: Unknown && false
        // is False, whereas Unknown && true stays Unknown.
        if (t == decisive) return t;
        unknown = unknown || t == Truth::Unknown;
      }
      if (unknown) return Truth::Unknown;
      return n.kind == Node::Kind::And ? Truth::True : Truth::False;
    }
    case Node::Kind::Test:
      return Test(n, c);
  }
  return Truth::False;
}

}  // namespace

// Changing the text, a constant or a step here would move installs to other shares and so change
// who a percent condition picks.
double InstallPercentile(uint32_t installId, std::string_view seed) {
  // FNV-1a over "seed.id", then a 64-bit finaliser so that neighbouring ids
  // land far apart.
  std::string text = std::string(seed) + "." + std::to_string(installId);
  uint64_t h = 14695981039346656037ull;
  for (unsigned char ch : text) h = (h ^ ch) * 1099511628211ull;
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  // The remainder runs from 0 to 999,999, so the result runs from 0.0001 to 100 in steps of
  // 0.0001. A remainder of 249,999 gives 25 and passes `percent <= 25`; 250,000 gives 25.0001 and
  // does not. Hence `<= 0` picks nobody and `<= 100` everybody.
  return static_cast<double>(h % 1'000'000 + 1) / 10'000.0;
}

std::shared_ptr<const ConditionExpression> ConditionExpression::Parse(std::string_view text,
                                                                      std::string& error) {
  std::vector<Token> tokens;
  if (!Tokenize(text, tokens, error)) return nullptr;
  // The End token is present even for blank text, so a size of one means nothing was written.
  if (tokens.size() == 1) {
    error = "the expression is empty";
    return nullptr;
  }
  Parser parser(std::move(tokens));
  NodePtr root = parser.Whole(error);
  if (!root) return nullptr;
  // The flags are complete only after Whole has run.
  return std::make_shared<ConditionExpression>(root, parser.usesPercent, parser.usesLanguage);
}

Truth ConditionExpression::Evaluate(const TargetingContext& context) const {
  return root_ ? Eval(*root_, context) : Truth::False;
}

}  // namespace services
