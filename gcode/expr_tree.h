// ExprTree: the operand and operator nodes of one macro expression, built
// by operator precedence with left association and evaluated bottom-up.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct ExprNode {
  // The value of this operator applied to the two values; comparisons give
  // 1 or 0, and a division by zero gives no number (NaN).
  float Apply(float left, float right) const;

  ExprNode* left = nullptr;
  ExprNode* right = nullptr;
  std::string text;  // the operator's name; empty for an operand
  float value = 0.0f;
  bool isOperator = false;
  bool isOperand = false;
};

class ExprTree {
 public:
  // Takes the node over and links it in.
  void Insert(std::unique_ptr<ExprNode> node);
  float EvaluateNode(ExprNode* node);
  ExprNode* Root() const { return root_; }
  // Whether an evaluation divided by zero.
  bool DividedByZero() const { return dividedByZero_; }

  // The precedence of an operator name: comparisons 0, + and - 1, * and / 2.
  static int Precedence(const std::string& name);

 private:
  std::vector<std::unique_ptr<ExprNode>> nodes_;
  ExprNode* current_ = nullptr;
  ExprNode* lastOperator_ = nullptr;
  ExprNode* root_ = nullptr;
  bool dividedByZero_ = false;
};
