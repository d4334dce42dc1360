// Simplified Chinese texts of the book exports.
const book: Record<string, string> = {
  'gen.cross.title': '质证意见',
  'gen.cross.empty': '（暂无质证意见）',
  'gen.cross.suffix': '质证意见',
};

export default book;
