// Japanese texts of the book exports.
const book: Record<string, string> = {
  'gen.cross.title': '証拠意見',
  'gen.cross.empty': '（証拠意見はまだありません）',
  'gen.cross.suffix': '証拠意見',
};

export default book;
