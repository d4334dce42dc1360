// Japanese texts of the document pipeline (picture re-encoding and document packing).
const documents: Record<string, string> = {
  'assemble.error.imageProcess': '画像の処理に失敗しました',
  'assemble.error.docxPack': '.docx ファイルのパッケージ化に失敗しました',
  'assemble.error.pdfPack': 'PDF のパッケージ化に失敗しました',
};

export default documents;
