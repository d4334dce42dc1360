// Vietnamese texts of the book exports.
const book: Record<string, string> = {
  'gen.cross.title': 'Ý kiến đối chất',
  'gen.cross.empty': '(Chưa có ý kiến đối chất)',
  'gen.cross.suffix': 'Ý kiến đối chất',
};

export default book;
