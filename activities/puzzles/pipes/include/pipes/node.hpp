#pragma once
// A pipe tile's place in the level's graph: its cell, its open sides and whether the flow reached
// it. Sides are directions 0 (next column), 1 (next row), 2 (previous column), 3 (previous row).
#include <vector>

#include "engine/core/behaviour.hpp"

namespace pipes {

inline constexpr int kNoParent = 10;

constexpr int Opposite(int direction) { return (direction + 2) % 4; }

class Node : public engine::Script<Node> {
 public:
  std::vector<int> connections;
  int directions = 4;  // the modulus of a rotation step
  int column = 0, row = 0;
  bool isStartNode = false, isGoalNode = false;
  bool connected = false;
  int parentPoint = kNoParent;  // the side the flow came in through
  engine::Ref<Node> parent;     // kept for the level data; the search does not use it
  bool goalAchieved = false;

  // A quarter turn: every side steps on by one.
  void Rotate();
  void AddConnections(const std::vector<int>& values) { connections = values; }
  // The node's values, member by member.
  struct Values {
    std::vector<int> connections;
    int directions, column, row;
    bool isStartNode, isGoalNode, connected;
    int parentPoint;
  };
  Values Copy() const;

  static void Describe(engine::ClassBuilder<Node>& c) { c.Name("Node"); }
};

}  // namespace pipes
