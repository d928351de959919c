#include "gcode/expr_tree.h"

#include <limits>

namespace {

struct OperatorEntry {
  const char* name;
  int precedence;
};

const OperatorEntry kOperators[] = {{"EQ", 0}, {"NE", 0}, {"GT", 0}, {"LT", 0}, {"GE", 0},
                                    {"LE", 0}, {"+", 1},  {"-", 1},  {"*", 2},  {"/", 2}};

}  // namespace

int ExprTree::Precedence(const std::string& name) {
  for (const OperatorEntry& entry : kOperators) {
    if (name == entry.name) return entry.precedence;
  }
  return 0;
}

float ExprNode::Apply(float l, float r) const {
  if (text == "+") return l + r;
  if (text == "-") return l - r;
  if (text == "*") return l * r;
  if (text == "/") return r != 0.0f ? l / r : std::numeric_limits<float>::quiet_NaN();
  if (text == "EQ") return l == r ? 1.0f : 0.0f;
  if (text == "NE") return l != r ? 1.0f : 0.0f;
  if (text == "GT") return l > r ? 1.0f : 0.0f;
  if (text == "GE") return l >= r ? 1.0f : 0.0f;
  if (text == "LT") return l < r ? 1.0f : 0.0f;
  if (text == "LE") return l <= r ? 1.0f : 0.0f;
  return 0.0f;
}

void ExprTree::Insert(std::unique_ptr<ExprNode> owned) {
  ExprNode* node = owned.get();
  nodes_.push_back(std::move(owned));
  if (root_ == nullptr) {
    root_ = node;
  } else if (node->isOperand) {
    if (lastOperator_ != nullptr) lastOperator_->right = node;
  } else if (lastOperator_ == nullptr) {
    node->left = root_;
    root_ = node;
  } else {
    // Down the right edge past operators that bind less tightly.
    const int precedence = Precedence(node->text);
    ExprNode* parent = nullptr;
    ExprNode* at = root_;
    while (at != nullptr && at->isOperator && Precedence(at->text) < precedence) {
      parent = at;
      at = at->right;
    }
    node->left = at;
    if (parent != nullptr) {
      parent->right = node;
    } else {
      root_ = node;
    }
  }
  current_ = node;
  if (node->isOperator) lastOperator_ = node;
}

float ExprTree::EvaluateNode(ExprNode* node) {
  if (node == nullptr) return 0.0f;
  if (node->isOperator) {
    const float left = EvaluateNode(node->left);
    const float right = EvaluateNode(node->right);
    if (node->text == "/" && right == 0.0f) dividedByZero_ = true;
    node->value = node->Apply(left, right);
    node->left = node->right = nullptr;
    node->text.clear();
    node->isOperator = false;
    node->isOperand = true;
  }
  return node->value;
}
